/*
 * Sorts failed writes into a full disk or an unwritable place, logs them, and remembers the first
 * one until somebody collects it. Writers report through Note or NoteErrorNumber; Take hands the
 * remembered kind over and clears it, while Peek leaves it in place.
 */
#include "file/zwritefailure.h"

#include <cerrno>
#include <cstring>

#include "kernel/zlog.h"

zWriteFailure::Kind zWriteFailure::noted = zWriteFailure::None;

zWriteFailure::Kind zWriteFailure::OfErrorNumber(int errorNumber)
{
    switch (errorNumber)
    {
        case ENOSPC:
        case EDQUOT:
        // a file-size limit (RLIMIT_FSIZE) reads to the player as a disk that took no more
        case EFBIG:
            return DiskFull;
        default:
            return CannotWrite;
    }
}

void zWriteFailure::Note(Kind kind, const char* what)
{
    if (None == kind)
    {
        return;
    }
    LogPrintf("zWriteFailure: %s could not be written: %s\n", what,
              (DiskFull == kind) ? "the disk is full" : "the place cannot be written");
    // The first failure wins: CannotWrite followed by DiskFull still yields CannotWrite from Take.
    if (None == noted)
    {
        noted = kind;
    }
}

void zWriteFailure::NoteErrorNumber(int errorNumber, const char* what)
{
    // Error number 0 is logged as no system error but still counts as a failure, since
    // OfErrorNumber turns it into CannotWrite.
    LogPrintf("zWriteFailure: %s: %s\n", what, errorNumber ? strerror(errorNumber) : "no system error");
    Note(OfErrorNumber(errorNumber), what);
}

zWriteFailure::Kind zWriteFailure::Take()
{
    Kind kind = noted;
    noted = None;
    return kind;
}

zWriteFailure::Kind zWriteFailure::Peek()
{
    return noted;
}
