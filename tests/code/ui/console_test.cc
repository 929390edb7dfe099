// The console's base: one instance, lines to the engine log, Printf's one buffer.
#include "ui/console.h"

#include <gtest/gtest.h>

#include <string>

#include "corvane2/kernel/kernelfixture.h"
#include "foundation/ptr.h"
#include "support/capturinglog.h"
#include "support/enginedeath.h"
#include "support/testenv.h"

namespace
{
// Fixture that points the kernel's log handler at a log of its own, so a test can compare the
// written text as a whole.
class ConsoleTest : public kerneltest::KernelTest
{
protected:
    void SetUp() override
    {
        kerneltest::KernelTest::SetUp();
        this->ks->SetLogHandler(&this->log);
    }
    testenv::CapturingLog log;
};

TEST_F(ConsoleTest, PrintfWritesOneLineToTheEngineLog)
{
    Ptr<UI::Console> console = UI::Console::Create();
    EXPECT_EQ(console.get(), UI::Console::Instance());
    console->Printf("PrintToJournal id=%s", "oiled_key");
    console->Print("as it is\n");
    // Printf ends its line itself, while Print passes the text on unchanged and needs its own line
    // break.
    EXPECT_EQ("PrintToJournal id=oiled_key\nas it is\n", this->log.text);
}

TEST_F(ConsoleTest, PrintfCutsLongOutputAtItsBuffer)
{
    // the capturing log keeps 8 KiB a call: the console's own Print is asked instead
    struct Keeping : UI::Console
    {
        // Printf hands its finished text to this virtual method, so the override sees the line
        // before any log could shorten it.
        void Print(const zString& text) override { this->kept = text.Get(); }
        std::string kept;
    };
    Ptr<Keeping> console(new Keeping);
    const std::string longText(40000, 'x');
    console->Printf("%s", longText.c_str());
    // Of 40000 characters 32767 are kept. The line break is added after the cut, so even a
    // shortened line ends properly and the result is 32768 characters long.
    EXPECT_EQ(std::string(32767, 'x') + "\n", console->kept);
}

TEST_F(ConsoleTest, ThereIsOneConsoleAndUsingNoneStopsTheProgram)
{
    EXPECT_FALSE(UI::Console::HasInstance());
    EXPECT_ENGINE_DEATH(UI::Console::Instance(), testenv::AssertionRegex("Singleton", "code/ui/console.cc"));
    Ptr<UI::Console> console = UI::Console::Create();
    EXPECT_TRUE(UI::Console::HasInstance());
    // A second console is refused while the first one is still held.
    EXPECT_ENGINE_DEATH(UI::Console::Create(), testenv::AssertionRegex("Singleton == 0", "code/ui/console.cc"));
    // Dropping the last pointer destroys the console, and that clears the instance.
    console = nullptr;
    EXPECT_FALSE(UI::Console::HasInstance());
}

TEST_F(ConsoleTest, ShowAndHideKeepTheVisibleFlag)
{
    // The flag is read through a derived struct, which is then created with new because Create
    // would make a plain console.
    struct Peeking : UI::Console
    {
        bool IsShown() const { return this->visible; }
    };
    Ptr<Peeking> console(new Peeking);
    EXPECT_FALSE(console->IsShown());
    console->Show();
    EXPECT_TRUE(console->IsShown());
    console->Hide();
    EXPECT_FALSE(console->IsShown());
}
}
