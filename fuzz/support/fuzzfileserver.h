#pragma once
//------------------------------------------------------------------------------
//  zFuzzFileServer (script class "zfuzzfileserver"): the file server of the
//  harnesses that hand their input to the reader from memory. Its file objects
//  are fuzz::MemoryFile: the input's name reads the input's bytes where
//  libFuzzer keeps them, every other name the disk. No input is written to the
//  disk and read back, and a stopped input's open files can be found again.
//------------------------------------------------------------------------------
#include "file/zfileserver2.h"

class zFuzzFileServer : public zFileServer2
{
public:
    zFile* NewFileObject() const override;
};
