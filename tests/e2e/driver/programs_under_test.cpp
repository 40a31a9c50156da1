/*
 * Holds the two paths given for the suite in file-wide strings, which the setters replace and the
 * readers look up on each call. Nothing locks them, so both must be set before scenarios run on
 * other threads.
 */
#include "tests/e2e/driver/programs_under_test.h"

#include <optional>
#include <stdexcept>

#include "tests/e2e/support/file_bytes.h"
#include "tests/e2e/support/wide_text.h"

namespace e2e {

namespace {
std::wstring checker_program;
std::wstring examples_folder;
}  // namespace

void SetCheckerProgram(const std::wstring& path) { checker_program = path; }
const std::wstring& CheckerProgram() { return checker_program; }

void SetExamplesFolder(const std::wstring& path) { examples_folder = path; }

std::string ExampleFile(const std::wstring& name) {
    std::optional<std::string> bytes = FileBytes(examples_folder + L"\\" + name);
    if (!bytes) throw std::runtime_error("cannot read the example " + Utf8FromWide(name) + " (--examples)");
    return std::move(*bytes);
}

}  // namespace e2e
