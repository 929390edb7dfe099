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

// the banner's opening up to the expression, as a regular expression: for a test that writes the
// expression's pattern itself
inline const std::string AssertionBanner = "\\*\\*\\* CORVANE ASSERTION \\*\\*\\*\nexpression: ";

// "*** CORVANE ASSERTION ***", the expression and the file that holds the assertion
inline std::string AssertionRegex(const std::string& expression, const std::string& file)
{
    return AssertionBanner + EscapeRegex(expression) +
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
