#include <windows.h>
#include <gtest/gtest.h>

#include "sys/window_lookup.h"
#include "tests/unit/sys/win32/target_window.h"

namespace {

using test::TargetWindow;

sys::WindowHandle HandleOf(HWND window) { return sys::WindowHandle(reinterpret_cast<std::uintptr_t>(window)); }

TEST(WindowLookup, FindsByClassOnlyOrByTitleOnly) {
    TargetWindow target(L"AppCloserLookupClass", L"AppCloser Lookup Title", TargetWindow::OnClose::StayOpen);

    EXPECT_EQ(sys::FindWindowByClass("AppCloserLookupClass"), HandleOf(target.Window()));
    EXPECT_EQ(sys::FindWindowByTitle("AppCloser Lookup Title"), HandleOf(target.Window()));
    // Neither lookup looks at the other name.
    EXPECT_FALSE(sys::FindWindowByClass("AppCloser Lookup Title"));
    EXPECT_FALSE(sys::FindWindowByTitle("AppCloserLookupClass"));
    EXPECT_FALSE(sys::FindWindowByClass("AppCloserNoSuchClass"));
    // The system ignores letter case in both (the fake system mirrors this).
    EXPECT_EQ(sys::FindWindowByClass("appcloserlookupclass"), HandleOf(target.Window()));
    EXPECT_EQ(sys::FindWindowByTitle("APPCLOSER LOOKUP TITLE"), HandleOf(target.Window()));
}

TEST(WindowLookup, EmptyNameIsTheEmptyNameNotAny) {
    TargetWindow titled(L"AppCloserTitledClass", L"AppCloser Titled", TargetWindow::OnClose::StayOpen);
    TargetWindow untitled(L"AppCloserUntitledClass", L"", TargetWindow::OnClose::StayOpen);

    EXPECT_FALSE(sys::FindWindowByClass(""));
    // "Any title" would find the newest window first, which has a title.
    const sys::WindowHandle found = sys::FindWindowByTitle("");
    ASSERT_TRUE(found);
    EXPECT_EQ(GetWindowTextLengthW(reinterpret_cast<HWND>(found.Value())), 0);
}

TEST(WindowLookup, NamesAreAnsiBytesOfTheSystemCodePage) {
    // A title the system code page can hold, given as that code page's bytes.
    std::wstring title;
    std::string ansiTitle;
    if (GetACP() == 932) {
        title = L"メモ帳 AppCloser";
        ansiTitle = "\x83\x81\x83\x82\x92\xA0 AppCloser";
    } else if (GetACP() == 1252) {
        title = L"Caf\u00E9 Cr\u00E8me AppCloser";
        ansiTitle = "Caf\xE9 Cr\xE8me AppCloser";
    } else {
        GTEST_SKIP() << "no sample title for code page " << GetACP();
    }
    TargetWindow target(L"AppCloserAnsiClass", title, TargetWindow::OnClose::StayOpen);
    EXPECT_EQ(sys::FindWindowByTitle(ansiTitle), HandleOf(target.Window()));
}

}  // namespace
