/*
 * Splits a command line into words by writing terminators into its own copy, so the word pointers
 * stay good only as long as cmdLine does.
 */
#include "util/zentrycmdlineargs.h"

#include <cstring>

zEntryCmdLineArgs::zEntryCmdLineArgs(const char* line) :
    argc(0), argv(nullptr), cmdLine(line), numWords(1), words{}
{
    // Slot 0 stands where a program name would be, so "-a b" gives an argc of 3.
    this->words[0] = "invalid";
    // the words are cut out of the copy in place; operator[] gives its writable text
    char* text = &this->cmdLine[0];
    char* end = text + this->cmdLine.Length();
    char* pos = text;
    while ((this->numWords < MaxWords) && (pos < end))
    {
        while ((*pos == ' ') || (*pos == '\t'))
        {
            pos++;
        }
        char* word = pos;
        if (*pos == '"')
        {
            word = pos + 1;
            char* close = std::strchr(word, '"');
            // Without a closing quote the word ends at white space, its opening quote dropped.
            if (close)
            {
                *close = 0;
                this->words[this->numWords++] = word;
                pos = close + 1;
                continue;
            }
        }
        char* separator = std::strpbrk(word, " \r\n\t");
        this->words[this->numWords++] = word;
        if (!separator)
        {
            break;
        }
        *separator = 0;
        pos = separator + 1;
    }
    this->argc = this->numWords;
    this->argv = this->words;
}
