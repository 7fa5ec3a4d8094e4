#pragma once
// HTTP through libcurl: HTTPS checked against the system's certificates, the usual proxy
// variables (http_proxy, https_proxy, no_proxy) honoured, connect and total time-outs.
#include <memory>

#include "runtime/HttpTransport.hpp"

namespace rt {

std::unique_ptr<HttpTransport> MakeCurlHttpTransport();

}  // namespace rt
