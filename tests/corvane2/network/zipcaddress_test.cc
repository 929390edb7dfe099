/*
 * Checks how an address is built from a host name and a port name. The port name is hashed into a
 * fixed range of ports; the host name is resolved, with special words for any, broadcast and this
 * computer, and GetAddrStruct returns null when that fails. The own host name is set through a
 * static call and so shared by all addresses, which is why the tests that change it call
 * SetOwnHostName again at their end.
 */
#include "network/zipcaddress.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/socket.h"
#include "support/testenv.h"

TEST(IpcAddress, ThePortIsDerivedFromThePortName)
{
    EXPECT_EQ(293, HashName("ab", 999));
    EXPECT_EQ(0, HashName("", 999));
    zIpcAddress ab("any", "ab");
    // The port is 12000 plus the hash: 12000 + 293. With 999 as the hash's range the largest
    // result is 998, which gives the upper limit of 12998 below.
    EXPECT_EQ(12293, ab.GetPortNum());
    zIpcAddress empty("any", "");
    EXPECT_EQ(12000, empty.GetPortNum());
    // every name lands in 12000 to 12998, long ones included
    const std::string longName(100000, '\xff');
    // Bytes of 0xff are negative where char is signed, and 100000 of them could drive a running
    // sum far up or down, so this name tries both the sign and the size.
    zIpcAddress big("any", longName.c_str());
    EXPECT_GE(big.GetPortNum(), 12000);
    EXPECT_LE(big.GetPortNum(), 12998);
}

TEST(IpcAddress, SpecialHostNamesResolveWithoutALookup)
{
    struct Row
    {
        const char* host;
        const char* dotted;
    } rows[] = {
        {"any", "0.0.0.0"},
        {"broadcast", "255.255.255.255"},
        {"127.0.0.1", "127.0.0.1"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.host);
        zIpcAddress address(row.host, "ab");
        const zIpcAddress::AddrStruct* sa = address.GetAddrStruct();
        ASSERT_NE(nullptr, sa);
        // The port depends on the port name alone, so it is the same in every row.
        EXPECT_EQ(12293, sa->portNum);
        EXPECT_EQ(row.dotted, std::string(address.GetIpAddrString().Get()));
    }
}

TEST(IpcAddress, AnUnknownHostGivesNoAddress)
{
    // The top-level domain "invalid" is reserved and never resolves.
    zIpcAddress address("no-such-host.invalid", "ab");
    EXPECT_EQ(nullptr, address.GetAddrStruct());
    EXPECT_TRUE(address.GetIpAddrString().IsEmpty());
}

TEST(IpcAddress, SelfResolvesToAnAddressOfThisComputer)
{
    zIpcAddress address("self", "ab");
    // The address differs from machine to machine, so the test asks only that there is one.
    ASSERT_NE(nullptr, address.GetAddrStruct());
    EXPECT_FALSE(address.GetIpAddrString().IsEmpty());
}

TEST(IpcAddress, AnOwnNameThatDoesNotResolveMakesSelfTheLoopbackAddress)
{
    // a minimal system has no entry for its own name in its hosts file
    zIpcAddress::SetOwnHostName("no-such-host.invalid");
    std::string log;
    {
        testing::internal::CaptureStdout();
        // "self" comes twice so that the fallback is used again after it was logged; the count
        // below still expects one message.
        for (const char* host : {"self", "inetself", "self"})
        {
            SCOPED_TRACE(host);
            zIpcAddress address(host, "ab");
            const zIpcAddress::AddrStruct* sa = address.GetAddrStruct();
            ASSERT_NE(nullptr, sa);
            EXPECT_EQ(platform::LoopbackIPv4(), sa->ipAddr);
            EXPECT_EQ(12293, sa->portNum);
            EXPECT_EQ("127.0.0.1", std::string(address.GetIpAddrString().Get()));
        }
        log = testing::internal::GetCapturedStdout();
    }
    zIpcAddress::SetOwnHostName("");
    const size_t first = log.find("no-such-host.invalid");
    EXPECT_NE(std::string::npos, first) << log;
    // The search goes on one character past the first hit, so a second message would be found.
    EXPECT_EQ(std::string::npos, log.find("no-such-host.invalid", first + 1)) << "logged once: " << log;

    // The fallback belongs to the words for this computer: the same name given as an ordinary host
    // yields null.
    zIpcAddress other("no-such-host.invalid", "ab");
    EXPECT_EQ(nullptr, other.GetAddrStruct()) << "any other name that does not resolve stays unresolved";
}

TEST(IpcAddress, AnOwnNameThatResolvesIsTaken)
{
    zIpcAddress::SetOwnHostName("127.0.0.2");
    zIpcAddress address("self", "ab");
    ASSERT_NE(nullptr, address.GetAddrStruct());
    EXPECT_EQ("127.0.0.2", std::string(address.GetIpAddrString().Get()));
    zIpcAddress::SetOwnHostName("");
}

TEST(IpcAddress, PrivateAndMulticastAddressesAreNoInternetAddresses)
{
    // The rows sit on both sides of the borders: 172.16 to 172.31 is private, while 172.15 and
    // 172.32 are not. The loopback address counts as an internet address here.
    struct Row
    {
        const char* dotted;
        bool internet;
    } rows[] = {
        {"10.0.0.7", false},      {"10.254.1.1", false},   {"10.255.1.1", true},   {"172.15.0.1", true},
        {"172.16.0.1", false},    {"172.31.9.9", false},   {"172.32.0.1", true},   {"192.168.1.5", false},
        {"192.168.255.1", true},  {"192.169.1.1", true},   {"224.0.0.1", false},   {"255.255.255.255", false},
        {"80.1.2.3", true},       {"127.0.0.1", true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.dotted);
        EXPECT_EQ(row.internet, zIpcAddress::IsInternetAddress(row.dotted));
    }
}

TEST(IpcAddress, InetselfTakesTheFirstInternetAddressElseTheFirst)
{
    zArray<zString> mixed;
    mixed.Append("192.168.1.5");
    mixed.Append("80.1.2.3");
    // The result is an index: the private address at 0 is passed over for the public one at 1.
    EXPECT_EQ(1, zIpcAddress::PickInternetAddress(mixed));
    zArray<zString> privateOnly;
    privateOnly.Append("10.0.0.7");
    EXPECT_EQ(0, zIpcAddress::PickInternetAddress(privateOnly));
    // An empty list gives -1, so a caller must check the result before using it as an index.
    EXPECT_EQ(-1, zIpcAddress::PickInternetAddress(zArray<zString>()));
}

TEST(IpcAddress, ADottedTextOfOtherThanFourPartsIsAnAssertion)
{
    EXPECT_ENGINE_DEATH(zIpcAddress::IsInternetAddress("1.2.3"), "tokens.Size\\(\\) == 4");
}
