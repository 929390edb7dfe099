#pragma once
//------------------------------------------------------------------------------
//  zIpcPacketHandler: the buffers of one remote-console client. Received bytes
//  are cut into lines (LF ends a line, a CR before it is dropped); each line
//  becomes a packet, in order. A line longer than the receive buffer, or one
//  holding control bytes other than tab, becomes an error packet instead and
//  is never run. Replies wait in the send buffer until the socket takes them.
//  Both buffers come from the process heap and live as long as the handler.
//------------------------------------------------------------------------------
#include "util/zarray.h"
#include "util/zstring.h"

class zIpcPacketHandler
{
public:
    struct Packet
    {
        bool isError = false;  // text is the reason, not a line
        zString text;
    };
    enum
    {
        ReceiveBufferSize = 4096,  // a line holds at most ReceiveBufferSize - 1 bytes
        SendBufferSize = 51200,
    };

    zIpcPacketHandler();
    ~zIpcPacketHandler();
    zIpcPacketHandler(const zIpcPacketHandler&) = delete;
    zIpcPacketHandler& operator=(const zIpcPacketHandler&) = delete;

    //--- receiving ------------------------------------------------------------------
    // cuts received bytes into packets
    void Receive(const char* data, int size);
    // the packets received so far, oldest first; the caller empties the array
    zArray<Packet>& GetPackets();
    // drops a started line (its client has gone before ending it)
    void DiscardPartialLine();
    // bytes of a line begun but not yet ended
    int GetPartialLineSize() const;

    //--- sending ------------------------------------------------------------------------
    // queues bytes; false (and nothing queued) when they do not fit the send buffer
    bool QueueSend(const char* data, int size);
    const char* GetSendData() const;
    int GetSendSize() const;
    // the first size queued bytes have gone out
    void ConsumeSend(int size);

private:
    void EndLine();

    char* buffer;      // ReceiveBufferSize bytes: the line being received
    char* SendBuffer;  // SendBufferSize bytes: replies not yet sent
    int bufferSize;
    int lineSize;      // bytes of the current line in buffer
    bool overLong;     // the current line did not fit; its rest is skipped
    int sendSize;      // queued bytes in SendBuffer
    zArray<Packet> packets;
};

//------------------------------------------------------------------------------
inline zArray<zIpcPacketHandler::Packet>& zIpcPacketHandler::GetPackets()
{
    return this->packets;
}

inline int zIpcPacketHandler::GetPartialLineSize() const
{
    return this->lineSize;
}

inline const char* zIpcPacketHandler::GetSendData() const
{
    return this->SendBuffer;
}

inline int zIpcPacketHandler::GetSendSize() const
{
    return this->sendSize;
}
