/*
 * Checks the mutex probe against kernel objects that Windows really holds. Apart from the test of
 * a new name, each test creates an object under a name of its own, probes that name and compares
 * the answer. The object has to stay open across the probe, because Windows drops a named object
 * with its last handle.
 */
#include <windows.h>
#include <aclapi.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "sys/mutex_probe.h"

namespace {

using sys::MutexProbeAnswer;

// The base keeps the tests apart, and the process id keeps apart test programs that run at the
// same time.
std::string UniqueName(const std::string& base) {
    return "Global\\AppCloserTest-" + base + "-" + std::to_string(GetCurrentProcessId());
}

// Holds a mutex, owned by a thread of its own, until destroyed.
class HeldMutex {
public:
    explicit HeldMutex(const std::string& name) {
        ready_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // A mutex belongs to the thread that acquired it and only that thread can release it, so
        // creating, waiting and releasing all happen in here.
        holder_ = std::thread([this, name] {
            HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
            SetEvent(ready_);
            WaitForSingleObject(release_, INFINITE);
            ReleaseMutex(mutex);
            CloseHandle(mutex);
        });
        // Returns once the mutex exists, so that a probe right after construction cannot come too
        // early.
        WaitForSingleObject(ready_, 10000);
    }
    ~HeldMutex() {
        // The thread waits on release_, so it must be signalled before the join and the events
        // closed only after it.
        SetEvent(release_);
        holder_.join();
        CloseHandle(ready_);
        CloseHandle(release_);
    }

private:
    HANDLE ready_;
    HANDLE release_;
    std::thread holder_;
};

bool MutexExists(const std::string& name) {
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, name.c_str());
    // Only "not found" means that the name is free; a refusal, for one, comes from an object that
    // exists.
    if (!mutex) return GetLastError() != ERROR_FILE_NOT_FOUND;
    CloseHandle(mutex);
    return true;
}

TEST(MutexProbe, AMutexHeldElsewhereExists) {
    const std::string name = UniqueName("held");
    HeldMutex held(name);

    const sys::MutexProbeResult result = sys::ProbeMutex(name);
    EXPECT_EQ(result.answer, MutexProbeAnswer::Exists);
    EXPECT_EQ(result.lastError, static_cast<uint32_t>(ERROR_ALREADY_EXISTS));
}

TEST(MutexProbe, ANewNameIsAbsentAndLeavesNothingBehind) {
    const std::string name = UniqueName("new");

    const sys::MutexProbeResult first = sys::ProbeMutex(name);
    EXPECT_EQ(first.answer, MutexProbeAnswer::Absent);
    EXPECT_EQ(first.lastError, 0u);
    // Had the probe kept its handle, the name would still exist here and the next probe would find
    // it.
    EXPECT_FALSE(MutexExists(name));
    // So a second probe of the same name gets the same answer.
    EXPECT_EQ(sys::ProbeMutex(name).answer, MutexProbeAnswer::Absent);
}

TEST(MutexProbe, AMutexThisUserMayNotOpenIsRefused) {
    const std::string name = UniqueName("refused");
    // An empty access list grants nobody any access.
    SECURITY_DESCRIPTOR descriptor;
    InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
    ACL acl;
    // A bare ACL header is room enough for a list without entries.
    InitializeAcl(&acl, sizeof acl, ACL_REVISION);
    // The first TRUE says that a list is present. An empty list denies everybody, whereas a null
    // one would let everybody in.
    SetSecurityDescriptorDacl(&descriptor, TRUE, &acl, FALSE);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
    HANDLE guarded = CreateMutexA(&attributes, FALSE, name.c_str());
    ASSERT_TRUE(guarded);

    const sys::MutexProbeResult result = sys::ProbeMutex(name);
    EXPECT_EQ(result.answer, MutexProbeAnswer::Refused);
    EXPECT_EQ(result.lastError, static_cast<uint32_t>(ERROR_ACCESS_DENIED));
    CloseHandle(guarded);
}

TEST(MutexProbe, OtherFailuresKeepTheSystemsCode) {
    // A name taken by an object of another kind.
    const std::string name = UniqueName("event");
    // Events and mutexes share one set of names, so a mutex cannot be created under the name of
    // this event.
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, name.c_str());
    ASSERT_TRUE(event);

    const sys::MutexProbeResult result = sys::ProbeMutex(name);
    EXPECT_EQ(result.answer, MutexProbeAnswer::Failed);
    EXPECT_EQ(result.lastError, static_cast<uint32_t>(ERROR_INVALID_HANDLE));
    CloseHandle(event);
}

TEST(MutexProbe, NamesAreAnsiBytesOfTheSystemCodePage) {
    std::wstring wideName;
    std::string ansiName;
    if (GetACP() == 932) {
        // The same name in two forms: UTF-16 to create the mutex, bytes of the code page to probe
        // it. They meet only if the bytes are read in the system's ANSI code page.
        wideName = L"Global\\AppCloserTest-メモ帳-" + std::to_wstring(GetCurrentProcessId());
        ansiName = "Global\\AppCloserTest-\x83\x81\x83\x82\x92\xA0-" + std::to_string(GetCurrentProcessId());
    } else if (GetACP() == 1252) {
        wideName = L"Global\\AppCloserTest-Caf\u00E9-" + std::to_wstring(GetCurrentProcessId());
        ansiName = "Global\\AppCloserTest-Caf\xE9-" + std::to_string(GetCurrentProcessId());
    } else {
        GTEST_SKIP() << "no sample name for code page " << GetACP();
    }
    HANDLE held = CreateMutexW(nullptr, FALSE, wideName.c_str());
    ASSERT_TRUE(held);
    EXPECT_EQ(sys::ProbeMutex(ansiName).answer, MutexProbeAnswer::Exists);
    CloseHandle(held);
}

}  // namespace
