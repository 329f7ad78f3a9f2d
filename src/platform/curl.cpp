#include "platform/curl.h"
#include <curl/curl.h>
#include <mutex>

namespace platform {

void CurlGlobalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace platform
