#pragma once
//------------------------------------------------------------------------------
//  zAudioServer3: the engine's one entry point for sound, at
//  "/sys/servers/audio" (a singleton; script class "zaudioserver3").
//
//  Rules of the module:
//  - Two implementations: zXACTSoundServer3 (the one the program runs) and
//    zDSoundServer3. This base keeps the protocol and the four categories.
//  - Every frame's sound work lies between BeginScene and EndScene; a sound
//    operation outside that bracket, a double Open, a null sound or a
//    category out of range is an assertion failure.
//  - Sounds are resources (zSound3 instances over shared zSoundResource data)
//    made through the resource server by the implementation's class names.
//  - With no sound device the implementations run silent but keep the bracket.
//------------------------------------------------------------------------------
#include "audio3/zlistener3d.h"
#include "kernel/zroot.h"
#include "util/zarray.h"
#include "util/zfixedarray.h"

class zSound3;
class zSoundResource;

class zAudioServer3 : public zRoot
{
public:
    enum Category
    {
        Effect = 0,
        Music,
        Speech,
        Ambient,
        NumCategorys,
    };

    // closed; every master volume 1.0 and dirty; makes itself the singleton
    zAudioServer3();
    ~zAudioServer3() override;
    static zAudioServer3* Instance();
    // an audio server exists
    static bool HasInstance();

    //--- protocol (the implementations extend these) -------------------------------
    virtual bool Open();
    virtual void Close();
    // stops every playing sound instance of the resource server's pool
    virtual void Reset();
    virtual bool BeginScene(double time);
    virtual bool IsInBeginScene() const;
    virtual void UpdateListener(const zListener3D& listener);
    virtual void StartSound(zSound3* s);
    virtual void UpdateSound(zSound3* s);
    virtual void StopSound(zSound3* s);
    virtual void PauseSound(zSound3* s);
    virtual void EndScene();
    // Update on every playing sound instance of the pool
    virtual void UpdateAllSounds();
    // a new sound instance with the caller's reference, or null (none here)
    virtual zSound3* NewSound();
    // the shared resource of that name with the caller's reference, or null (none here)
    virtual zSoundResource* NewSoundResource(const char* name);

    //--- categories ---------------------------------------------------------------------
    // stored as given (not clamped); marks the category dirty and stamps the scene time
    void SetMasterVolume(int category, float volume);
    float GetMasterVolume(int category) const;
    double GetMasterVolumeChangedTime(int category) const;
    bool IsMasterVolumeDirty(int category) const;
    // exact, case-sensitive; an unknown name is fatal
    static int StringToCategory(const char* str);
    // an unknown number is fatal
    static const char* CategoryToString(int category);

    //--- state ----------------------------------------------------------------------------
    bool IsOpen() const;
    // the time given to the last BeginScene
    double GetSceneTime() const;

    // the linear volume 0..1 as a DirectSound attenuation in hundredths of a decibel:
    // 1 -> 0, 0.5 -> -3000, just above 0 -> about -6000, 0 and below -> -10000
    static int ToDirectSoundVolume(float volume);

protected:
    // a snapshot of the resource server's sound instances / sound resources, in pool order
    static zArray<zSound3*> GetSoundInstances();
    static zArray<zSoundResource*> GetSoundResources();

    static zAudioServer3* Singleton;

    bool isOpen;
    bool inBeginScene;
    zFixedArray<float> masterVolume;             // one per category
    zFixedArray<bool> masterVolumeDirty;          // cleared by the implementation's EndScene
    zFixedArray<double> masterVolumeChangedTime;  // scene time of the last SetMasterVolume
    double sceneTime;
};

//------------------------------------------------------------------------------
inline zAudioServer3* zAudioServer3::Instance()
{
    z_assert(0 != Singleton);
    return Singleton;
}

inline bool zAudioServer3::HasInstance()
{
    return 0 != Singleton;
}

inline bool zAudioServer3::IsOpen() const
{
    return this->isOpen;
}

inline double zAudioServer3::GetSceneTime() const
{
    return this->sceneTime;
}

inline float zAudioServer3::GetMasterVolume(int category) const
{
    z_assert(category >= 0 && category < NumCategorys);
    return this->masterVolume[category];
}

inline double zAudioServer3::GetMasterVolumeChangedTime(int category) const
{
    z_assert(category >= 0 && category < NumCategorys);
    return this->masterVolumeChangedTime[category];
}

inline bool zAudioServer3::IsMasterVolumeDirty(int category) const
{
    z_assert(category >= 0 && category < NumCategorys);
    return this->masterVolumeDirty[category];
}

inline int zAudioServer3::ToDirectSoundVolume(float volume)
{
    if (volume > 0.0f)
    {
        return int(10000.0 * (0.4 + 0.6 * double(volume)) - 10000.0);
    }
    return -10000;
}
