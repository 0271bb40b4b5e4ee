// gSOAP's library looks up the namespace table by this name; it lives with the generated code
// so that every program linking the service has it.
#include "Orvi3DWebServiceSoap.nsmap"
