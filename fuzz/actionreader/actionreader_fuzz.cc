// Saved actions and conditions: the input is the token text a save holds in an entity's
// "CurrAction" or the global "ActionManagerActions", which Story::ActionReader turns back into
// objects of any registered action or condition class. Damaged text must be refused by the
// reader (a null answer with a failure), never stop the program; what it does read must write
// back to a text that reads again, and reading and writing that again must change nothing.
//
// FUZZ_WRITE_SEEDS=<folder> writes the saved form of every registered action and condition
// class as the program makes it (made by the factory, with its defaults) into the folder and
// ends: the harness's seeds begin there.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "foundation/factory.h"
#include "fuzzinput.h"
#include "story/action.h"
#include "story/condition.h"
#include "storyfuzz.h"

namespace
{
void WriteSeeds(const std::string& folder)
{
    Foundation::Factory* factory = Foundation::Factory::Instance();
    const zArray<zString> names = factory->GetClassNames();
    int written = 0;
    for (int i = 0; i < names.Size(); i++)
    {
        const Foundation::Rtti* rtti = factory->FindClass(names[i]);
        const bool story = rtti->IsDerivedFrom(Actions::Action::RTTI) || rtti->IsDerivedFrom(Conditions::Condition::RTTI);
        if (!story || rtti->IsAbstract())
        {
            continue;
        }
        // a class whose defaults cannot be written is left to the seeds the tests wrote
        fuzz::Run([&] {
            Ptr<Foundation::RefCounted> object = factory->Create(names[i]);
            const zString text = storyfuzz::Written(object);
            zString file = names[i];
            file.Substitute("::", "-");
            std::ofstream(folder + "/" + file.Get()) << text.Get();
            written++;
        });
    }
    printf("%d saved forms written to %s\n", written, folder.c_str());
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Engine engine(fuzz::Engine::Kept);
    storyfuzz::OpenWorld();
    if (const char* folder = getenv("FUZZ_WRITE_SEEDS"))
    {
        WriteSeeds(folder);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Engine engine(fuzz::Engine::Kept);
    const zString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
    return fuzz::Run([&] {
        Ptr<Foundation::RefCounted> read = storyfuzz::ReadRecord(text);
        if (read.isvalid())
        {
            storyfuzz::CheckRoundTrip(read, "saved record");
        }
    });
}
