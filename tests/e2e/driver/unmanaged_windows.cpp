/*
 * Creates or opens a per-user registry key under Wine's AppDefaults for each given file name and
 * stores the string N there as the Managed value.
 */
#include "tests/e2e/driver/unmanaged_windows.h"

#include <windows.h>

#include <stdexcept>

#include "tests/e2e/support/wide_text.h"

namespace e2e {

void LeaveWindowsUnmanaged(const std::vector<std::wstring>& program_file_names) {
    for (const std::wstring& name : program_file_names) {
        const std::wstring key_path = L"Software\\Wine\\AppDefaults\\" + name + L"\\X11 Driver";
        HKEY key = nullptr;
        if (RegCreateKeyExW(HKEY_CURRENT_USER, key_path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                            nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("cannot write the Wine settings of " + Utf8FromWide(name));
        const wchar_t value[] = L"N";
        // The size is in bytes and includes the terminating null: two UTF-16 units, so 4.
        RegSetValueExW(key, L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), sizeof value);
        RegCloseKey(key);
    }
}

}  // namespace e2e
