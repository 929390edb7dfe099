#pragma once
//------------------------------------------------------------------------------
//  zWriteFailure: why a write the program could not make failed, in the two
//  kinds a player can do something about: the disk is full (no space, a
//  quota, a file-size limit) or the place cannot be written (a read-only
//  file, folder or disk, a file another program holds).
//
//  Writers that keep something of the player's (the game, a save, the
//  settings, a picture) note their failure here and go on; the game takes
//  the note where it can tell the player, once, and asks nothing more of the
//  writer. The first failure since the last take is the one told: a full
//  disk usually fails several writes in a row, for one cause.
//  Main thread only.
//------------------------------------------------------------------------------

class zWriteFailure
{
public:
    enum Kind
    {
        None = 0,
        DiskFull = 1,
        CannotWrite = 2,
    };

    // the kind of a system error number; 0 (no number known) is CannotWrite
    static Kind OfErrorNumber(int errorNumber);
    // notes a failure of the kind (None notes nothing), logged with what could not be written
    static void Note(Kind kind, const char* what);
    // the same with the system error number of the failed call
    static void NoteErrorNumber(int errorNumber, const char* what);
    // the failure noted first since the last take, or None; the note is cleared
    static Kind Take();
    // the same, left noted
    static Kind Peek();

private:
    static Kind noted;
};
