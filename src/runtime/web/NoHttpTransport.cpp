#include "runtime/CurlHttpTransport.hpp"

namespace rt {

// The browser build sends nothing: without threads the delivery worker cannot run, so the
// analytics calls stay queued in the saved data.
std::unique_ptr<HttpTransport> MakeCurlHttpTransport() { return nullptr; }

}  // namespace rt
