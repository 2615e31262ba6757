/*
 * Implements the setters shared by every SoundStream, and the silent output, whose streams play
 * nothing but work out their position from a clock. The setters clamp their argument, store it and
 * hand the derived gain or pitch to the subclass. Each SilentStream member first calls advance(),
 * which moves the position on by the clock time passed since the last call at the frequency then
 * in force, then wraps or ends it. A change therefore takes effect at the moment it is made.
 * Streams hold a reference to their output's clock function.
 */
#include "platform/SoundOutput.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tavo {

SoundStream::SoundStream(const WaveFormat& format, std::int64_t size)
    : format_(format), size_(size), frequency_(format.sampleRate) {
}

void SoundStream::setPosition(std::int64_t bytes) {
    // At least one byte, so that a zero blockAlign cannot make the modulo below divide by zero.
    const std::int64_t frame = std::max(format_.blockAlign(), 1);
    // The start of the last whole frame. With size 1000 and blockAlign 4 it is 996, so 1002 gives
    // 996 and 7 gives 4; a wave shorter than one frame gives 0.
    const std::int64_t last = std::max<std::int64_t>(size_ - frame, 0);
    const std::int64_t inside = std::clamp<std::int64_t>(bytes, 0, last);
    moveTo(inside - inside % frame);
}

void SoundStream::setVolume(std::int32_t hundredthsOfDecibel) {
    volume_ = std::clamp(hundredthsOfDecibel, kSilent, kFull);
    applyGain(gain(volume_));
}

void SoundStream::setFrequency(std::int32_t hertz) {
    const std::int32_t limited = std::clamp(hertz, kMinFrequency, kMaxFrequency);
    // Told before the change, so that a stream keeping time counts what has passed at the old one.
    applyPitch(static_cast<float>(limited) / static_cast<float>(format_.sampleRate));
    frequency_ = limited;
}

float SoundStream::gain(std::int32_t hundredthsOfDecibel) {
    if (hundredthsOfDecibel <= kSilent)
        return 0;
    // Example: -600 gives 10^-0.3, about 0.501, and -2000 gives 0.1.
    return static_cast<float>(std::pow(10.0, std::min(hundredthsOfDecibel, kFull) / 2000.0));
}

namespace {

class SilentStream final : public SoundStream {
public:
    SilentStream(const WaveSound& wave, const std::function<double()>& clock)
        : SoundStream(wave.format, static_cast<std::int64_t>(wave.samples.size())), clock_(clock) {}

    void play() override {
        advance();
        // advance() runs first, so a stream that ended meanwhile has playing_ false and position 0
        // and starts again from its start.
        if (playing_)
            return;
        playing_ = true;
        since_ = clock_();
    }
    void stop() override {
        advance();
        playing_ = false;
    }
    bool playing() const override {
        advance();
        return playing_;
    }
    std::int64_t position() const override {
        advance();
        // To the nearest frame: the clock's seconds are no exact binary fractions.
        const std::int64_t frames = std::llround(position_ / static_cast<double>(frameBytes()));
        // Rounding can reach the size itself: with size 1000, frames of 4 bytes and position_
        // 999.0, llround(249.75) gives 250 frames, 1000 bytes, and the minimum keeps it at 996.
        return std::min(frames * frameBytes(), size() - frameBytes());
    }
    void setLooped(bool looped) override {
        advance();
        looped_ = looped;
    }
    bool looped() const override { return looped_; }

protected:
    void moveTo(std::int64_t bytes) override {
        advance();
        position_ = static_cast<double>(bytes);
    }
    void applyGain(float) override {}
    // Brings the position up to now before the base class stores the new frequency.
    void applyPitch(float) override { advance(); }

private:
    std::int64_t frameBytes() const { return std::max(format().blockAlign(), 1); }

    // Carries the position on by the time since the last look, at the frequency in force meanwhile.
    void advance() const {
        const double now = clock_();
        if (!playing_) {
            // While paused, no time is counted; since_ just follows the clock.
            since_ = now;
            return;
        }
        // Example: at 22050 Hz with 4-byte frames, 0.5 s carries the position on by 44100 bytes.
        position_ += (now - since_) * frequency() * frameBytes();
        since_ = now;
        const auto length = static_cast<double>(size());
        if (position_ < length)
            return;
        if (looped_) {
            // The overshoot is kept: with a length of 1000 and a position of 1300, the stream goes
            // on at 300.
            position_ = std::fmod(position_, length);
        } else {
            playing_ = false;
            // A stream that is not looped and has played out reports 0 from then on.
            position_ = 0;
        }
    }

    // A reference to the output's member, which is why streams must not outlive their output.
    const std::function<double()>& clock_;
    mutable bool playing_ = false;
    mutable double position_ = 0;
    mutable double since_ = 0;
    bool looped_ = true;
};

} // namespace

SilentSoundOutput::SilentSoundOutput(std::function<double()> clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
}

std::unique_ptr<SoundStream> SilentSoundOutput::createStream(const WaveSound& wave) {
    return std::make_unique<SilentStream>(wave, clock_);
}

} // namespace tavo
