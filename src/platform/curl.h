#pragma once

namespace platform {

// libcurl's one-time set-up, done before the first transfer of any kind.
void CurlGlobalInit();

} // namespace platform
