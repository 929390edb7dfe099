/*
 * Turns a pair of host name and port name into an IP address and a port number. Nothing is
 * computed at construction: the getters resolve the host and derive the port on first use and keep
 * the results behind their valid flags. The host names "any", "broadcast", "self" and "inetself"
 * have meanings of their own; other names go to the system's lookup. A failed lookup is not kept,
 * so the next call tries again.
 */
#include "network/zipcaddress.h"

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "kernel/zassert.h"
#include "kernel/zlog.h"
#include "platform/net/socket.h"

// Weights each byte by its position, counted from 1, so that names with the same letters in
// another order usually differ. "ab" gives 1*97 + 2*98 = 293. The result lies between 0 and
// modulus - 1; an empty text gives 0.
int HashName(const char* text, int modulus)
{
    z_assert(text);
    z_assert(modulus > 0);
    // 64 bits: a long name must not overflow into a different port
    uint64_t sum = 0;
    for (int i = 0; text[i]; i++)
    {
        // Through unsigned char, bytes above 127 count as positive on platforms where char is
        // signed, and both ends of a connection get the same port.
        sum += static_cast<uint64_t>(i + 1) * static_cast<unsigned char>(text[i]);
    }
    return static_cast<int>(sum % static_cast<uint64_t>(modulus));
}

//------------------------------------------------------------------------------
namespace
{
// set by SetOwnHostName; empty: ask the system
std::string& OwnHostName()
{
    // A static inside the function is built on first use, so a call made while other statics are
    // still being set up finds it ready.
    static std::string name;
    return name;
}
}

// Null goes back to asking the system. Addresses that are already resolved keep their value.
void zIpcAddress::SetOwnHostName(const char* name)
{
    OwnHostName() = name ? name : "";
}

//------------------------------------------------------------------------------
zIpcAddress::zIpcAddress() :
    addrStruct{0, 0},
    ipAddr(0),
    portNum(0),
    addrStructValid(false),
    ipAddrValid(false),
    portNumValid(false)
{
}

zIpcAddress::zIpcAddress(const char* hostName, const char* portName) :
    zIpcAddress()
{
    this->hostName = hostName;
    this->portName = portName;
}

int zIpcAddress::GetPortNum()
{
    if (!this->portNumValid)
    {
        this->DerivePortNum();
    }
    return this->portNum;
}

// Returns null when the host does not resolve. The pointer leads into this object and lives no
// longer than it does.
const zIpcAddress::AddrStruct* zIpcAddress::GetAddrStruct()
{
    if (!this->addrStructValid && !this->BuildAddrStruct())
    {
        return nullptr;
    }
    return &this->addrStruct;
}

const zString& zIpcAddress::GetIpAddrString()
{
    if (!this->ipAddrValid)
    {
        this->ResolveHost();
    }
    return this->ipAddrString;
}

//------------------------------------------------------------------------------
void zIpcAddress::DerivePortNum()
{
    z_assert(!this->portNumValid);
    // Ports run from 12000 to 12998. Both sides compute the number from the name alone, so "ab"
    // means port 12293 on every machine.
    this->portNum = 12000 + HashName(this->portName.Get(), 999);
    this->portNumValid = true;
}

bool zIpcAddress::ResolveHost()
{
    z_assert(!this->ipAddrValid);
    const zString& name = this->hostName;
    if (name == "any")
    {
        this->ipAddr = 0;
    }
    else if (name == "broadcast")
    {
        this->ipAddr = 0xffffffffu;
    }
    else
    {
        std::string lookup = name.Get();
        // Both names mean this computer. "self" takes the first address found, while "inetself"
        // looks through them for one that is reachable from the internet.
        const bool inet = (name == "inetself");
        const bool own = inet || (name == "self");
        bool named = true;
        if (own)
        {
            if (!OwnHostName().empty())
            {
                lookup = OwnHostName();
            }
            else
            {
                named = platform::GetLocalHostName(lookup);
            }
        }
        std::vector<uint32_t> addrs;
        if (!named || !platform::ResolveIPv4(lookup.c_str(), addrs))
        {
            // A foreign name that does not resolve is an error, and ipAddrValid stays false. This
            // computer's own name falls back to loopback instead.
            if (!own)
            {
                return false;
            }
            // A minimal system has no hosts entry for its own name; this computer is still
            // reachable through the loopback address.
            static std::mutex loggedLock;
            static std::string loggedName;  // said once per name, not once per address
            // Addresses may be resolved on several threads, so the remembered name is compared and
            // replaced under one lock.
            std::lock_guard<std::mutex> guard(loggedLock);
            if (loggedName != lookup)
            {
                loggedName = lookup;
                LogPrintf("zIpcAddress: this computer's name '%s' does not resolve, '%s' stands for the loopback "
                          "address\n",
                          lookup.c_str(), name.Get());
            }
            addrs.assign(1, platform::LoopbackIPv4());
        }
        int pick = 0;
        if (inet)
        {
            zArray<zString> dotted;
            for (uint32_t a : addrs)
            {
                dotted.Append(platform::IPv4ToString(a).c_str());
            }
            pick = PickInternetAddress(dotted);
        }
        this->ipAddr = addrs[pick];
    }
    this->ipAddrString = platform::IPv4ToString(this->ipAddr).c_str();
    this->ipAddrValid = true;
    return true;
}

bool zIpcAddress::BuildAddrStruct()
{
    z_assert(!this->addrStructValid);
    if (!this->ipAddrValid && !this->ResolveHost())
    {
        return false;
    }
    if (!this->portNumValid)
    {
        this->DerivePortNum();
    }
    // The flag is set last, after both parts are in place; from then on GetAddrStruct returns the
    // same struct without further work.
    this->addrStruct.ipAddr = this->ipAddr;
    this->addrStruct.portNum = static_cast<uint16_t>(this->portNum);
    this->addrStructValid = true;
    return true;
}

//------------------------------------------------------------------------------
bool zIpcAddress::IsInternetAddress(const zString& dotted)
{
    zArray<zString> tokens = dotted.Tokenize(".");
    // Expects a dotted address of four parts; a host name would stop here.
    z_assert(tokens.Size() == 4);
    const int a = atoi(tokens[0].Get());
    const int b = atoi(tokens[1].Get());
    const int c = atoi(tokens[2].Get());
    if ((10 == a) && (b >= 0) && (b <= 254))
    {
        return false;
    }
    if ((172 == a) && (b >= 16) && (b <= 31))
    {
        return false;
    }
    if ((192 == a) && (168 == b) && (c >= 0) && (c <= 254))
    {
        return false;
    }
    // First numbers from 224 up are multicast and reserved ranges, which name no single host.
    return a < 224;
}

// Takes the first internet address in the list. With a private address at 0 and a public one at 1
// the result is 1; with private ones alone it is 0, and -1 for an empty list.
int zIpcAddress::PickInternetAddress(const zArray<zString>& dotted)
{
    for (int i = 0; i < dotted.Size(); i++)
    {
        if (IsInternetAddress(dotted[i]))
        {
            return i;
        }
    }
    return dotted.IsEmpty() ? -1 : 0;
}
