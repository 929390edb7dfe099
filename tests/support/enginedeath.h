#pragma once
// Regular expressions for the engine's assertion banner, for EXPECT_ENGINE_DEATH: the
// expression text is matched literally, whatever characters it holds.
#include <string>

namespace testenv
{
// the expression text with every regular-expression character escaped
inline std::string EscapeRegex(const std::string& text)
{
    std::string out;
    for (char c : text)
    {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
        {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// "*** CORVANE ASSERTION ***", the expression and the file that holds the assertion
inline std::string AssertionRegex(const std::string& expression, const std::string& file)
{
    return "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: " + EscapeRegex(expression) +
           "\nfile: " + EscapeRegex(file) + "\nline: [0-9]+\n";
}

// the banner of an assertion with a programmer's message: the message, the expression and the file
inline std::string AssertionMsgRegex(const std::string& message, const std::string& expression,
                                     const std::string& file)
{
    return "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nprogrammer says: " + EscapeRegex(message) +
           "\nexpression: " + EscapeRegex(expression) + "\nfile: " + EscapeRegex(file) + "\nline: [0-9]+\n";
}
}
