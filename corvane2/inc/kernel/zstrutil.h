#pragma once
//------------------------------------------------------------------------------
//  String helpers of the kernel on zero-terminated byte strings: bounded copy
//  and append into fixed buffers, wildcard matching of names, and the hash that
//  picks the bucket of every hash list of the engine.
//
//  Characters are single bytes: no locale, no case folding.
//------------------------------------------------------------------------------
#include <cstddef>

// Copies at most destSize - 1 characters of src and always terminates dest; the rest of the
// buffer is zero-filled. Returns dest.
char* StrNCpy(char* dest, const char* src, size_t destSize);
// Appends src (with its terminator) to the text in dest; asserts that one byte of the buffer
// stays spare. Returns the number of bytes appended, terminator included.
size_t StrCat(char* dest, const char* src, size_t dest_size);
// Wildcard match of the whole text: "*" any run, "?" one character, "[a-z]" a set,
// "\" makes the next pattern character literal.
bool MatchPattern(const char* str, const char* pat);
// The bucket of a name in a table of numBuckets buckets (numBuckets > 0): the sum of
// (position + 1) * byte over the name, in unsigned 32-bit arithmetic, modulo numBuckets.
int HashString(const char* str, int numBuckets);
