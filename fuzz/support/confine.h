#pragma once
// Confinement of a fuzz process whose inputs can run engine commands (object scripts call
// any command of any object, among them commands that write, copy and delete files): from
// the call on, the process may change files only below the given folders and may neither
// open nor reach TCP ports. Uses the kernel's Landlock rules; false (with a reason on
// standard error) when the kernel offers none.
#include <string>
#include <vector>

namespace fuzz
{
bool ConfineWrites(const std::vector<std::string>& writableFolders);

// The folders a fuzzer run with these arguments (as LLVMFuzzerInitialize gets them) writes to:
// the folder it runs in, every existing folder named as an argument (the corpus folders, where
// it keeps the inputs that found something new), and the folder of an "-artifact_prefix=" or
// "-exact_artifact_path=" (where its findings go).
std::vector<std::string> FuzzerFolders(int argc, char** argv);
}
