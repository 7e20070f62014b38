#include "common/util/win32/ProgramInstance.h"

#include <gtest/gtest.h>

#include <string>

// The running instance is seen through its named mutex, whoever made it.
TEST(NamedMutex, SeesAnInstanceWhoseMutexRefusesAccess)
{
    const std::string name = "TwInstanceTest" + std::to_string(GetCurrentProcessId());
    const std::wstring wname(name.begin(), name.end());

    cNamedMutex first;
    EXPECT_FALSE(first.CreateExisting(name.c_str()));
    cNamedMutex second;
    EXPECT_TRUE(second.CreateExisting(name.c_str()));
    second.ReleaseAndClose();
    first.ReleaseAndClose();

    // A mutex made under other rights: an empty access list lets nobody
    // open it, as an elevated instance's mutex refuses a plain user's.
    SECURITY_DESCRIPTOR sd;
    ASSERT_TRUE(InitializeSecurityDescriptor(&sd, SECURITY_DESCRIPTOR_REVISION));
    ACL acl;
    ASSERT_TRUE(InitializeAcl(&acl, sizeof acl, ACL_REVISION));
    ASSERT_TRUE(SetSecurityDescriptorDacl(&sd, TRUE, &acl, FALSE));
    SECURITY_ATTRIBUTES sa = {sizeof sa, &sd, FALSE};
    const std::string lockedName = name + "L";
    const std::wstring wlocked(lockedName.begin(), lockedName.end());
    HANDLE locked = CreateMutexW(&sa, FALSE, wlocked.c_str());
    ASSERT_NE(locked, nullptr);
    if (HANDLE probe = OpenMutexW(SYNCHRONIZE, FALSE, wlocked.c_str())) {
        CloseHandle(probe);
        CloseHandle(locked);
        GTEST_SKIP() << "this system does not enforce the mutex's access list";
    }
    cNamedMutex third;
    EXPECT_TRUE(third.CreateExisting(lockedName.c_str()));
    EXPECT_EQ(third.m_h, nullptr);
    third.ReleaseAndClose();
    CloseHandle(locked);
}
