#pragma once
//------------------------------------------------------------------------------
//  zIpcAddress: a host name and a port name, and the IPv4 socket address they
//  stand for. Host names: "any" (0.0.0.0), "broadcast" (255.255.255.255),
//  "self" (the computer's first address), "inetself" (its first address that
//  is not a private or multicast one, else its first), or a host name or
//  dotted address. The port number is derived from the port name, so both
//  sides of a connection agree on it by name: 12000 + HashName(name, 999).
//
//  Each derived value is worked out once, on first use; resolving a name may
//  ask the system's resolver and block for it.
//------------------------------------------------------------------------------
#include <cstdint>

#include "util/zarray.h"
#include "util/zstring.h"

// the sum over the text's bytes of (position + 1) times the byte, modulo modulus
int HashName(const char* text, int modulus);

class zIpcAddress
{
public:
    // the derived socket address
    struct AddrStruct
    {
        uint32_t ipAddr;   // network byte order
        uint16_t portNum;  // host byte order
    };

    zIpcAddress();
    zIpcAddress(const char* hostName, const char* portName);

    //--- names (set before the derived values are first used) ---------------------------
    void SetHostName(const char* name);
    const zString& GetHostName() const;
    void SetPortName(const char* name);
    const zString& GetPortName() const;

    //--- derived values ---------------------------------------------------------------
    // 12000 to 12998
    int GetPortNum();
    // null when the host name does not resolve; valid as long as the address
    const AddrStruct* GetAddrStruct();
    // the resolved address as dotted text; empty when the host name does not resolve
    const zString& GetIpAddrString();

    //--- the computer's own name --------------------------------------------------------
    // the name "self" and "inetself" stand for; empty (the default) asks the system. A
    // machine whose own name does not resolve (no entry in its hosts file) makes both
    // stand for the loopback address instead.
    static void SetOwnHostName(const char* name);

    //--- address classes ----------------------------------------------------------------
    // false for 10.x, 172.16-31.x, 192.168.x and 224 and above; dotted must have four parts
    static bool IsInternetAddress(const zString& dotted);
    // the first internet address of a list of dotted addresses, else the first; -1 when empty
    static int PickInternetAddress(const zArray<zString>& dotted);

private:
    bool ResolveHost();
    void DerivePortNum();
    bool BuildAddrStruct();

    zString hostName;
    zString portName;
    AddrStruct addrStruct;
    uint32_t ipAddr;
    zString ipAddrString;
    int portNum;
    bool addrStructValid;
    bool ipAddrValid;
    bool portNumValid;
};

//------------------------------------------------------------------------------
inline void zIpcAddress::SetHostName(const char* name)
{
    this->hostName = name;
}

inline const zString& zIpcAddress::GetHostName() const
{
    return this->hostName;
}

inline void zIpcAddress::SetPortName(const char* name)
{
    this->portName = name;
}

inline const zString& zIpcAddress::GetPortName() const
{
    return this->portName;
}
