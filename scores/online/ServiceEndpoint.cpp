/*
 * Fills in the address and namespace from the build's macros; timeout and authorities keep the
 * struct's defaults.
 */
#include "ServiceEndpoint.h"

namespace orvi {

ServiceEndpoint DefaultServiceEndpoint() {
    ServiceEndpoint endpoint;
    endpoint.address =
        QUrl(QStringLiteral(ORVI_SCORE_SCHEME "://" ORVI_SCORE_HOST ORVI_SCORE_PATH));
    endpoint.serviceNamespace = QStringLiteral(ORVI_SCORE_NAMESPACE);
    return endpoint;
}

} // namespace orvi
