/*
 * Loads libcurl at run time on the first call and fills one table of function pointers that later
 * calls share. It is all or nothing: a library that does not load, a missing function or a failed
 * global set-up gives null.
 */
#include "platform/curl.h"
#include <QLibrary>
#include <optional>
#include <type_traits>

namespace platform {

const CurlApi* Curl()
{
    // A local static is initialised once even when several threads call first, so the global
    // set-up cannot run twice. A failure is kept as well: later calls return null without trying
    // again.
    static const std::optional<CurlApi> loaded = []() -> std::optional<CurlApi> {
        static QLibrary library(QStringLiteral("curl"), 4);
        if (!library.load())
            return std::nullopt;
        CurlApi api;
        // Casts the address to the type the pointer was declared with, so signatures come from
        // curl's header.
        const auto get = [](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        decltype(&curl_global_init) globalInit = nullptr;
        bool ok = get(globalInit, "curl_global_init");
        // get stands before && so that each function is looked up even after one was missing.
        ok = get(api.easy_init, "curl_easy_init") && ok;
        ok = get(api.mime_init, "curl_mime_init") && ok;
        ok = get(api.easy_setopt, "curl_easy_setopt") && ok;
        ok = get(api.slist_append, "curl_slist_append") && ok;
        ok = get(api.mime_addpart, "curl_mime_addpart") && ok;
        ok = get(api.mime_data, "curl_mime_data") && ok;
        ok = get(api.mime_type, "curl_mime_type") && ok;
        ok = get(api.mime_encoder, "curl_mime_encoder") && ok;
        ok = get(api.mime_subparts, "curl_mime_subparts") && ok;
        ok = get(api.mime_filedata, "curl_mime_filedata") && ok;
        ok = get(api.easy_perform, "curl_easy_perform") && ok;
        ok = get(api.easy_getinfo, "curl_easy_getinfo") && ok;
        ok = get(api.mime_free, "curl_mime_free") && ok;
        ok = get(api.slist_free_all, "curl_slist_free_all") && ok;
        ok = get(api.easy_cleanup, "curl_easy_cleanup") && ok;
        ok = get(api.easy_strerror, "curl_easy_strerror") && ok;
        ok = get(api.multi_init, "curl_multi_init") && ok;
        ok = get(api.multi_add_handle, "curl_multi_add_handle") && ok;
        ok = get(api.multi_perform, "curl_multi_perform") && ok;
        ok = get(api.multi_poll, "curl_multi_poll") && ok;
        ok = get(api.multi_wakeup, "curl_multi_wakeup") && ok;
        ok = get(api.multi_info_read, "curl_multi_info_read") && ok;
        ok = get(api.multi_remove_handle, "curl_multi_remove_handle") && ok;
        ok = get(api.multi_cleanup, "curl_multi_cleanup") && ok;
        // ok is tested first because globalInit may itself be null.
        if (!ok || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return std::nullopt;
        return api;
    }();
    // Points into the static, so callers must not free it.
    return loaded ? &*loaded : nullptr;
}

} // namespace platform
