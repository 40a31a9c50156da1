#pragma once
// The message of the exception of class E that an action raises, for tests
// that compare it as text.
#include <exception>
#include <string>

namespace test {

// The message of the exception of class E that the action raises; another
// exception's text, or "no exception", makes any expected message fail.
template <typename E, typename Action>
std::string MessageOf(Action action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    } catch (const std::exception& other) {
        return std::string("other exception: ") + other.what();
    }
    return "no exception";
}

}  // namespace test
