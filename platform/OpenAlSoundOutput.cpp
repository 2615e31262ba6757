/*
 * Sound output on OpenAL: openOpenAlOutput opens a device, makes a context current and turns
 * distance attenuation off, and the output object owns both. Each stream uploads the whole wave
 * into one buffer bound to one listener-relative source at the origin, looping by default, and
 * deletes both when destroyed. Positions and seeks are byte offsets into that buffer.
 */
#include "platform/OpenAlSoundOutput.h"

#include "platform/DataError.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace tavo {
namespace {

ALenum alFormat(const WaveFormat& format) {
    if (format.channels == 2)
        return format.bitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8;
    return format.bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8;
}

class OpenAlStream final : public SoundStream {
public:
    explicit OpenAlStream(const WaveSound& wave)
        : SoundStream(wave.format, static_cast<std::int64_t>(wave.samples.size())) {
        // Clears any earlier error so that the single check below reports only failures of the
        // calls in between.
        alGetError();
        alGenBuffers(1, &buffer_);
        alBufferData(buffer_, alFormat(wave.format), wave.samples.data(),
                     static_cast<ALsizei>(wave.samples.size()), wave.format.sampleRate);
        alGenSources(1, &source_);
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_));
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcei(source_, AL_LOOPING, AL_TRUE);
        // One check covers every setup call; on failure the buffer and source made so far are
        // deleted before throwing, since a constructor that throws runs no destructor.
        if (alGetError() != AL_NO_ERROR) {
            release();
            throw DataError("Die Sounddatei kann nicht abgespielt werden.");
        }
    }
    ~OpenAlStream() override { release(); }

    void play() override {
        // Playing again does not restart; a paused source resumes where it paused, and a waiting
        // offset takes effect, so the kept one is cleared.
        if (state() == AL_PLAYING)
            return;
        alSourcePlay(source_);
        pendingOffset_ = 0;
    }
    void stop() override {
        // stop pauses rather than stops, so the next play continues from the same place.
        if (state() == AL_PLAYING)
            alSourcePause(source_);
    }
    bool playing() const override { return state() == AL_PLAYING; }
    std::int64_t position() const override {
        const ALint s = state();
        // Initial or stopped: the place moveTo kept, or 0 once play has used it.
        if (s != AL_PLAYING && s != AL_PAUSED)
            return pendingOffset_;
        ALint offset = 0;
        alGetSourcei(source_, AL_BYTE_OFFSET, &offset);
        return offset;
    }
    void setLooped(bool looped) override {
        looped_ = looped;
        alSourcei(source_, AL_LOOPING, looped ? AL_TRUE : AL_FALSE);
    }
    bool looped() const override { return looped_; }

protected:
    void moveTo(std::int64_t bytes) override {
        const ALint s = state();
        // A source that is not under way takes the offset as the place its next play starts from, and
        // reports 0 until then; the place is kept here so that it reads back as set.
        if (s != AL_PLAYING && s != AL_PAUSED) {
            // Rewinding puts a stopped source back to its initial state, where the byte offset set
            // next waits for play.
            alSourceRewind(source_);
            pendingOffset_ = bytes;
        }
        alSourcei(source_, AL_BYTE_OFFSET, static_cast<ALint>(bytes));
    }
    void applyGain(float gain) override { alSourcef(source_, AL_GAIN, gain); }
    void applyPitch(float pitch) override { alSourcef(source_, AL_PITCH, pitch); }

private:
    ALint state() const {
        ALint s = AL_INITIAL;
        alGetSourcei(source_, AL_SOURCE_STATE, &s);
        return s;
    }
    void release() {
        if (source_) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
        }
        if (buffer_)
            alDeleteBuffers(1, &buffer_);
        source_ = 0;
        buffer_ = 0;
    }

    ALuint buffer_ = 0;
    ALuint source_ = 0;
    std::int64_t pendingOffset_ = 0;
    bool looped_ = true;
};

class OpenAlOutput final : public SoundOutput {
public:
    OpenAlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
    ~OpenAlOutput() override {
        // The context stops being current before it is destroyed, and the device is closed last.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    std::unique_ptr<SoundStream> createStream(const WaveSound& wave) override {
        return std::make_unique<OpenAlStream>(wave);
    }

private:
    ALCdevice* device_;
    ALCcontext* context_;
};

} // namespace

std::unique_ptr<SoundOutput> openOpenAlOutput(const std::string& deviceName) {
    ALCdevice* device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!device)
        return nullptr;
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Whatever was created is undone on failure, so no device stays open.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // AL_NONE switches distance attenuation off for every source of the context.
    alDistanceModel(AL_NONE);
    return std::make_unique<OpenAlOutput>(device, context);
}

std::unique_ptr<SoundOutput> openSoundOutput() {
    if (auto output = openOpenAlOutput())
        return output;
    return std::make_unique<SilentSoundOutput>();
}

} // namespace tavo
