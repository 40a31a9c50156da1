#pragma once
// The "--name value" options of the helper programs, read from the UTF-16
// command line so that class names and titles may be Japanese.
#include <map>
#include <string>

namespace e2e {

class CommandLineOptions {
public:
    // Reads the running process's command line; fails on a stray argument.
    static CommandLineOptions OfThisProcess();

    bool Has(const std::wstring& name) const { return values_.count(name) != 0; }
    // The option's value; fails when the option is missing.
    const std::wstring& Required(const std::wstring& name) const;
    std::wstring Optional(const std::wstring& name, const std::wstring& fallback) const;

private:
    std::map<std::wstring, std::wstring> values_;
};

// A command line of quoted arguments as CommandLineToArgvW reads it back.
std::wstring QuoteArgument(const std::wstring& argument);

}  // namespace e2e
