// The run's time and account, as the system tells them.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "rtl/win32/wide_text_win32.h"
#include "sys/run_facts.h"

namespace sys {

std::string LocalTimeText() {
    SYSTEMTIME local{};
    GetLocalTime(&local);
    // The offset is that of the moment, daylight saving time included.
    TIME_ZONE_INFORMATION zone{};
    LONG bias = 0;
    switch (GetTimeZoneInformation(&zone)) {
        case TIME_ZONE_ID_STANDARD: bias = zone.Bias + zone.StandardBias; break;
        case TIME_ZONE_ID_DAYLIGHT: bias = zone.Bias + zone.DaylightBias; break;
        case TIME_ZONE_ID_UNKNOWN: bias = zone.Bias; break;
        default: break;
    }
    const LONG offset = -bias;  // minutes east of UTC
    const LONG magnitude = offset < 0 ? -offset : offset;
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u %c%02ld:%02ld", local.wYear, local.wMonth,
                  local.wDay, local.wHour, local.wMinute, local.wSecond, offset < 0 ? '-' : '+', magnitude / 60,
                  magnitude % 60);
    return text;
}

std::string AccountName() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return "(unknown)";
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::string account = "(unknown)";
    if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
        PSID sid = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
        wchar_t name[256];
        wchar_t domain[256];
        DWORD nameLength = 256;
        DWORD domainLength = 256;
        SID_NAME_USE use;
        if (LookupAccountSidW(nullptr, sid, name, &nameLength, domain, &domainLength, &use)) {
            account = rtl::Utf8FromWide(std::wstring(domain, domainLength) + L"\\" + std::wstring(name, nameLength));
        }
    }
    CloseHandle(token);
    return account;
}

}  // namespace sys
