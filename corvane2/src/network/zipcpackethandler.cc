/*
 * Cuts a byte stream into text lines and holds outgoing bytes until the socket takes them. Receive
 * gathers bytes in a buffer of fixed size, and EndLine turns them into a packet at each newline,
 * marked as an error if the line is too long or holds control bytes. The sending side is a second
 * fixed buffer, filled at its end by QueueSend and emptied from its front by ConsumeSend.
 */
#include "network/zipcpackethandler.h"

#include <cstring>

#include "kernel/zassert.h"
#include "kernel/zmemory.h"

zIpcPacketHandler::zIpcPacketHandler() :
    buffer(nullptr),
    SendBuffer(nullptr),
    bufferSize(ReceiveBufferSize),
    lineSize(0),
    overLong(false),
    sendSize(0)
{
    this->buffer = static_cast<char*>(zMemAlloc(ReceiveBufferSize));
    this->SendBuffer = static_cast<char*>(zMemAlloc(SendBufferSize));
}

zIpcPacketHandler::~zIpcPacketHandler()
{
    z_assert(this->buffer);
    z_assert(this->SendBuffer);
    zMemFree(this->buffer);
    zMemFree(this->SendBuffer);
}

//------------------------------------------------------------------------------
void zIpcPacketHandler::Receive(const char* data, int size)
{
    // The state lives on between calls, as a line may arrive in pieces: "he" followed by "llo\n"
    // yields one packet, "hello".
    for (int i = 0; i < size; i++)
    {
        const char c = data[i];
        if ('\n' == c)
        {
            this->EndLine();
        }
        else if (this->overLong)
        {
            continue;
        }
        else if (this->lineSize < (this->bufferSize - 1))
        {
            this->buffer[this->lineSize++] = c;
        }
        else
        {
            // The line has outgrown the buffer. Its remaining bytes are skipped up to the newline,
            // so one long line gives one error packet and the next line starts afresh.
            this->overLong = true;
            this->lineSize = 0;
        }
    }
}

void zIpcPacketHandler::EndLine()
{
    Packet packet;
    if (this->overLong)
    {
        packet.isError = true;
        packet.text.Format("line longer than %d bytes", this->bufferSize - 1);
    }
    else
    {
        int len = this->lineSize;
        // Accepts "\r\n" as a line end as well: "ab\r\n" gives "ab". A carriage return elsewhere
        // in the line counts as a control byte.
        if ((len > 0) && ('\r' == this->buffer[len - 1]))
        {
            len--;
        }
        bool isText = true;
        for (int i = 0; i < len; i++)
        {
            // As unsigned values, bytes of 128 and above pass the test, which lets UTF-8 text
            // through; a signed char would make them negative and fail it.
            const unsigned char c = static_cast<unsigned char>(this->buffer[i]);
            isText = isText && (((c >= 32) && (c != 127)) || ('\t' == c));
        }
        if (isText)
        {
            packet.text.Set(this->buffer, len);
        }
        else
        {
            packet.isError = true;
            packet.text = "line holds control bytes";
        }
    }
    this->packets.Append(packet);
    this->lineSize = 0;
    this->overLong = false;
}

void zIpcPacketHandler::DiscardPartialLine()
{
    this->lineSize = 0;
    this->overLong = false;
}

//------------------------------------------------------------------------------
bool zIpcPacketHandler::QueueSend(const char* data, int size)
{
    // All or nothing: a message that does not fit is refused whole, so the receiver gets no torn
    // line. Subtracting instead of adding keeps a huge size from overflowing the test.
    if ((size < 0) || (size > (SendBufferSize - this->sendSize)))
    {
        return false;
    }
    memcpy(this->SendBuffer + this->sendSize, data, size);
    this->sendSize += size;
    return true;
}

void zIpcPacketHandler::ConsumeSend(int size)
{
    z_assert((size >= 0) && (size <= this->sendSize));
    // The ranges may overlap, hence memmove. With 10 bytes queued and 4 sent, the last 6 move to
    // the front.
    memmove(this->SendBuffer, this->SendBuffer + size, this->sendSize - size);
    this->sendSize -= size;
}
