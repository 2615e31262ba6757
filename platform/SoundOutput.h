#pragma once

#include "platform/WaveFile.h"

#include <cstdint>
#include <functional>
#include <memory>

// Sound output as the cab sounds use it: one stream per wave file, played looped or once, its frequency
// and volume changed while it plays, and stopped without losing its place. Volumes are attenuations in
// hundredths of a decibel (0 full, -10000 silent), frequencies are Hz of the wave's own sample rate's
// scale, positions are bytes of wave data. Two outputs: OpenAL (OpenAlSoundOutput.h) and a silent one
// that keeps time like a real one, so that what depends on a sound having ended (engine start, the
// alternating warning tones) runs the same on a machine without a sound device.
namespace tavo {

class SoundStream {
public:
    static constexpr std::int32_t kSilent = -10000;
    static constexpr std::int32_t kFull = 0;
    static constexpr std::int32_t kMinFrequency = 100;
    static constexpr std::int32_t kMaxFrequency = 200000;

    explicit SoundStream(const WaveFormat& format, std::int64_t size);
    virtual ~SoundStream() = default;
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    // From the current position; nothing while it plays. A stream that played to its end starts again
    // from its start.
    virtual void play() = 0;
    // Pauses: the next play goes on from here.
    virtual void stop() = 0;
    virtual bool playing() const = 0;
    // Bytes from the start of the wave data; 0 once it has played to its end.
    virtual std::int64_t position() const = 0;
    // Clamped into the wave and down to a whole sample frame; also while it plays.
    void setPosition(std::int64_t bytes);
    // A looped stream starts again at its start when it reaches its end; one that is not stops there.
    // Clearing it while the stream plays lets it play out.
    virtual void setLooped(bool looped) = 0;
    virtual bool looped() const = 0;

    // Limited to [kSilent, kFull].
    void setVolume(std::int32_t hundredthsOfDecibel);
    std::int32_t volume() const { return volume_; }
    // Limited to [kMinFrequency, kMaxFrequency].
    void setFrequency(std::int32_t hertz);
    std::int32_t frequency() const { return frequency_; }

    const WaveFormat& format() const { return format_; }
    // Bytes of wave data.
    std::int64_t size() const { return size_; }

    // The amplitude factor of an attenuation: 10^(v / 2000), 0 at kSilent.
    static float gain(std::int32_t hundredthsOfDecibel);

protected:
    // `bytes` lies inside the wave on a frame boundary.
    virtual void moveTo(std::int64_t bytes) = 0;
    virtual void applyGain(float gain) = 0;
    // The frequency over the wave's own sample rate.
    virtual void applyPitch(float pitch) = 0;

private:
    WaveFormat format_;
    std::int64_t size_;
    std::int32_t volume_ = kFull;
    std::int32_t frequency_;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // A stream of the wave: stopped at its start, looped, at full volume and its own frequency. Streams
    // must not outlive their output.
    virtual std::unique_ptr<SoundStream> createStream(const WaveSound& wave) = 0;
};

// Plays nothing, but keeps each stream's position as the time passes on `clock` (seconds, never going
// back), at the stream's frequency: streams end, loop and are paused as real ones are.
class SilentSoundOutput : public SoundOutput {
public:
    // Without a clock, the steady clock of the machine.
    explicit SilentSoundOutput(std::function<double()> clock = {});
    std::unique_ptr<SoundStream> createStream(const WaveSound& wave) override;

private:
    std::function<double()> clock_;
};

} // namespace tavo
