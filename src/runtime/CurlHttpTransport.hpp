#pragma once
// HTTP through libcurl: HTTPS checked against the system's certificates, the usual proxy
// variables (http_proxy, https_proxy, no_proxy) honoured, connect and total time-outs. The
// browser build has no libcurl (nor the worker thread that sends): there it gives none, and the
// analytics calls stay queued in the saved data.
#include <memory>

#include "runtime/HttpTransport.hpp"

namespace rt {

std::unique_ptr<HttpTransport> MakeCurlHttpTransport();  // null in the browser

}  // namespace rt
