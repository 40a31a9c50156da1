/*
 * Turns the process's UTF-16 command line into a map of option names and values that the lookups
 * read, and quotes a single argument for the opposite direction.
 */
#include "tests/e2e/support/command_line.h"

#include <windows.h>
#include <shellapi.h>

#include <stdexcept>

#include "tests/e2e/support/wide_text.h"

namespace e2e {

CommandLineOptions CommandLineOptions::OfThisProcess() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    CommandLineOptions options;
    for (int i = 1; i < count; ++i) {
        const std::wstring name = arguments[i];
        // A name in last place has no value and is refused too, which keeps the ++i below inside
        // the array.
        if (name.rfind(L"--", 0) != 0 || i + 1 == count) {
            LocalFree(arguments);
            throw std::runtime_error("unexpected argument " + Utf8FromWide(name));
        }
        // A repeated option overwrites the earlier value, so the last one counts.
        options.values_[name.substr(2)] = arguments[++i];
    }
    LocalFree(arguments);
    return options;
}

const std::wstring& CommandLineOptions::Required(const std::wstring& name) const {
    auto found = values_.find(name);
    if (found == values_.end()) throw std::runtime_error("missing option --" + Utf8FromWide(name));
    return found->second;
}

std::wstring CommandLineOptions::Optional(const std::wstring& name, const std::wstring& fallback) const {
    auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

std::wstring QuoteArgument(const std::wstring& argument) {
    // Backslashes are literal except before a quote, where they escape it.
    std::wstring quoted = L"\"";
    size_t backslashes = 0;
    for (wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // A run of n backslashes before a quote becomes 2n + 1, so one backslash and a quote are
        // written as three and the quote.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    // The closing quote follows, so a trailing run is doubled; otherwise its last backslash would
    // escape that quote.
    quoted.append(backslashes * 2, L'\\');
    return quoted + L"\"";
}

}  // namespace e2e
