#pragma once

#include <string>
#include <string_view>

// The service's WSDL, built into the program from Orvi3DWebService.wsdl.

namespace orvi::scores {

// The WSDL as written, with the example endpoint address in its soap:address.
std::string_view ServiceDescriptionTemplate();

// The WSDL with `endpointUrl` as the address of the service's port.
std::string ServiceDescription(std::string_view endpointUrl);

} // namespace orvi::scores
