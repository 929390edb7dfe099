// The story's command texts: the input is a ";"-separated list of command texts as a modder
// writes them into the world database's tables, the actions a task or a dialog runs or the
// conditions that guard them, condition trees ("And conditions=..", "Or", "Not condition=..")
// among them. The first line says which: "actions" or "conditions" (anything else: actions).
//
// Asking whether a text would stop the program (Story::CommandText::Check) must never stop it.
// Shipped texts are the program's own data, so making objects from a text that is not sound
// may stop it (that ends the input quietly); what it does make must be written as a save
// writes it and read back to the same text.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzzinput.h"
#include "story/action.h"
#include "story/commandtext.h"
#include "story/condition.h"
#include "storyfuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::Engine engine(fuzz::Engine::Kept);
    storyfuzz::OpenWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Engine engine(fuzz::Engine::Kept);
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t lineEnd = input.find('\n');
    const bool conditions = (input.substr(0, lineEnd) == "conditions");
    const zString list((std::string::npos == lineEnd) ? input.c_str() : input.substr(lineEnd + 1).c_str());
    const char* prefix = conditions ? "Conditions::" : "Actions::";
    const Foundation::Rtti& base = conditions ? Conditions::Condition::RTTI : Actions::Action::RTTI;

    // the checks that tools and tests rely on are no stop, whatever the text
    const zArray<zString> pieces = Story::CommandText::SplitList(list);
    for (int i = 0; i < pieces.Size(); i++)
    {
        const bool checked = fuzz::Run([&] {
            zString className;
            const Story::CommandText::Problem problem = Story::CommandText::Check(pieces[i], prefix, base, className);
            fuzz::Consume(Story::CommandText::Describe(problem, pieces[i], className).Get(), 1);
        });
        if (0 != checked)
        {
            fprintf(stderr, "storytext: checking the command text '%s' stopped the program\n", pieces[i].Get());
            abort();
        }
    }

    return fuzz::Run([&] {
        if (conditions)
        {
            const zArray<Ptr<Conditions::Condition>> made = Conditions::Condition::CreateConditionListFromString(list);
            for (int i = 0; i < made.Size(); i++)
            {
                storyfuzz::CheckRoundTrip(made[i], "condition from text");
            }
        }
        else
        {
            const zArray<Ptr<Actions::Action>> made = Actions::Action::CreateActionListFromString(list);
            for (int i = 0; i < made.Size(); i++)
            {
                storyfuzz::CheckRoundTrip(made[i], "action from text");
            }
        }
    });
}
