/*
 * Feeds blocks of bytes to a packet handler and reads back the lines it cut from them. An
 * unfinished line stays in the handler from one Receive to the next, and Take empties the packet
 * list, so each expected text covers only what was completed since the last Take. The send side is
 * a separate buffer of limited size that QueueSend fills at the end and ConsumeSend drains from
 * the front.
 */
#include "network/zipcpackethandler.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// the packets as "line" or "!reason", taken out of the handler
std::string Take(zIpcPacketHandler& handler)
{
    std::string all;
    zArray<zIpcPacketHandler::Packet>& packets = handler.GetPackets();
    for (int i = 0; i < packets.Size(); i++)
    {
        // The closing semicolon makes an empty line visible, as a semicolon with nothing before
        // it.
        all += (packets[i].isError ? "!" : "") + std::string(packets[i].text.Get()) + ";";
    }
    packets.Clear();
    return all;
}

void Feed(zIpcPacketHandler& handler, const std::string& bytes)
{
    handler.Receive(bytes.data(), static_cast<int>(bytes.size()));
}
}

TEST(IpcPacketHandler, LinesAreCutAtLineFeedsWhateverTheBlocks)
{
    zIpcPacketHandler handler;
    Feed(handler, "one\r\ntw");
    EXPECT_EQ("one;", Take(handler));
    // The carriage return before the line feed is dropped, and "tw" waits for the rest of its
    // line.
    EXPECT_EQ(2, handler.GetPartialLineSize());
    Feed(handler, "o\n\nthree\tand tab\n");
    // The second of the two line feeds ends an empty line, which is a packet too. A tab is no
    // control byte here, and neither are the bytes above 0x7f in the next block.
    EXPECT_EQ("two;;three\tand tab;", Take(handler));
    Feed(handler, "caf\xc3\xa9\n");
    EXPECT_EQ("caf\xc3\xa9;", Take(handler));
}

TEST(IpcPacketHandler, ControlBytesMakeTheLineAnErrorPacket)
{
    zIpcPacketHandler handler;
    // The length is given because the literal would otherwise end at its zero byte.
    Feed(handler, std::string("a\0b\n", 4));
    Feed(handler, "x\x1b[2Jy\n");
    // A carriage return is dropped only right before the line feed; inside a line it counts as a
    // control byte.
    Feed(handler, "x\ry\n");
    Feed(handler, "ok\n");
    EXPECT_EQ("!line holds control bytes;!line holds control bytes;!line holds control bytes;ok;", Take(handler));
}

TEST(IpcPacketHandler, AnOverLongLineIsOneErrorAndTheNextLineIsWhole)
{
    zIpcPacketHandler handler;
    // 4095 bytes is the longest line that still passes.
    Feed(handler, std::string(4095, 'x') + "\n");
    EXPECT_EQ(std::string(4095, 'x') + ";", Take(handler));
    // 15000 bytes without a line feed overrun the limit several times but give one error, and the
    // next line feed ends the skipping.
    for (int i = 0; i < 5; i++)
    {
        Feed(handler, std::string(3000, 'y'));
    }
    Feed(handler, "\nnext\n");
    EXPECT_EQ("!line longer than 4095 bytes;next;", Take(handler));
}

TEST(IpcPacketHandler, ADiscardedPartialLineLeavesNoTrace)
{
    zIpcPacketHandler handler;
    Feed(handler, "half a li");
    handler.DiscardPartialLine();
    Feed(handler, "ne\n");
    EXPECT_EQ("ne;", Take(handler));
}

TEST(IpcPacketHandler, TheSendBufferTakesWhatFitsAndNoMore)
{
    zIpcPacketHandler handler;
    const std::string block(20000, 'z');
    EXPECT_TRUE(handler.QueueSend(block.data(), 20000));
    EXPECT_TRUE(handler.QueueSend(block.data(), 20000));
    // The third block would make 60000 bytes. It is refused whole, so the size stays at 40000.
    EXPECT_FALSE(handler.QueueSend(block.data(), 20000));
    EXPECT_EQ(40000, handler.GetSendSize());
    handler.ConsumeSend(30000);
    EXPECT_EQ(10000, handler.GetSendSize());
    EXPECT_TRUE(handler.QueueSend("ab", 2));
    // Consuming 30000 leaves 10000 bytes moved to the front, at 0 to 9999, and the new text
    // follows directly behind them.
    EXPECT_EQ('z', handler.GetSendData()[9999]);
    EXPECT_EQ('a', handler.GetSendData()[10000]);
}
