/*
 * Plays voices through OpenAL, one source per voice, on a device and context owned by Device. Open
 * returns null when the device, context or sources cannot be made, and Device's destructor
 * releases whatever exists by then. Start uploads a clip on first use and later starts share that
 * buffer; Stop detaches it so it can be freed once the clip is gone. OpenAL's distance and Doppler
 * models are off, so loudness and pitch come from each VoiceMix.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <dlfcn.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

extern "C" void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// OpenAL Soft reports a missing sound card on stderr, and so does ALSA beneath
// it; the engine says it once in its own log instead.
void QuietDriverMessages() {
  // The final 0 keeps a log level the user has already set. This must run before the device is
  // opened, as OpenAL Soft reads the variable when it initialises.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL)) {
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
  }
}

struct ClipBuffer {
  const AudioClip* clip;
  std::shared_ptr<bool> clipAlive;
  ALuint buffer;
};

}  // namespace

struct OpenAlBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  ALCcontext* previousContext = nullptr;
  std::string name;
  std::vector<ALuint> sources;
  std::vector<ClipBuffer> buffers;

  ~Device() {
    // Sources go first, since OpenAL refuses to delete a buffer still attached to one. Both need
    // the context, so it is destroyed after them, and the device last.
    if (!sources.empty()) {
      alSourceStopv(static_cast<ALsizei>(sources.size()), sources.data());
      alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    }
    for (const ClipBuffer& b : buffers) alDeleteBuffers(1, &b.buffer);
    if (context) {
      alcMakeContextCurrent(previousContext);
      alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
  }

  // Frees the buffers of clips that no longer exist (no source holds them:
  // a voice keeps its clip alive while it plays and detaches it when freed).
  void ForgetDeadClips() {
    std::erase_if(buffers, [](const ClipBuffer& b) {
      if (*b.clipAlive) return false;
      alDeleteBuffers(1, &b.buffer);
      return true;
    });
  }

  ALuint BufferFor(const AudioClip& clip) {
    for (const ClipBuffer& b : buffers) {
      // The address alone is not enough: a new clip can be allocated where a dead one stood, and
      // would then play the old samples.
      if (b.clip == &clip && *b.clipAlive) return b.buffer;
    }
    ForgetDeadClips();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, clip.samples().data(), static_cast<ALsizei>(clip.samples().size() * sizeof(int16_t)),
                 clip.frequency());
    buffers.push_back({&clip, clip.LifeToken(), buffer});
    return buffer;
  }
};

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(int voices) {
  QuietDriverMessages();
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(nullptr);
  if (!d->device) return nullptr;
  d->context = alcCreateContext(d->device, nullptr);
  if (!d->context) return nullptr;
  d->previousContext = alcGetCurrentContext();
  alcMakeContextCurrent(d->context);
  if (const ALCchar* name = alcGetString(d->device, ALC_DEVICE_SPECIFIER)) d->name = name;
  alDistanceModel(AL_NONE);
  alDopplerFactor(0.0f);
  d->sources.resize(static_cast<size_t>(voices));
  // Clears any earlier error so the check below sees only that of alGenSources.
  alGetError();
  alGenSources(voices, d->sources.data());
  if (alGetError() != AL_NO_ERROR) {
    // No names were generated, so the destructor must not stop or delete these entries.
    d->sources.clear();
    return nullptr;
  }
  // Positions are read relative to the listener, so Apply can pass the mix direction straight in.
  for (ALuint source : d->sources) alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
  return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(d)));
}

OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {}
OpenAlBackend::~OpenAlBackend() = default;

const std::string& OpenAlBackend::deviceName() const { return device_->name; }
int OpenAlBackend::voiceCount() const { return static_cast<int>(device_->sources.size()); }

void OpenAlBackend::Start(int voice, const AudioClip& clip, const VoiceMix& mix) {
  const ALuint source = device_->sources[voice];
  alSourceStop(source);
  // Detaching first lets BufferFor free the old clip's buffer if that clip has died.
  alSourcei(source, AL_BUFFER, 0);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(device_->BufferFor(clip)));
  Apply(voice, mix);
  alSourcePlay(source);
}

void OpenAlBackend::Stop(int voice) {
  const ALuint source = device_->sources[voice];
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);
}

// Acts only on the matching state: alSourcePlay would rewind a source that is already playing and
// restart one that has finished.
void OpenAlBackend::SetPaused(int voice, bool paused) {
  const ALuint source = device_->sources[voice];
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(source);
  if (!paused && state == AL_PAUSED) alSourcePlay(source);
}

void OpenAlBackend::Apply(int voice, const VoiceMix& mix) {
  const ALuint source = device_->sources[voice];
  alSourcef(source, AL_GAIN, mix.gain);
  // OpenAL rejects a pitch of 0 or less, so such a voice creeps along at a thousandth of its
  // speed.
  alSourcef(source, AL_PITCH, mix.pitch > 0.0f ? mix.pitch : 1e-3f);
  alSourcei(source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
  alSource3f(source, AL_POSITION, mix.direction.x, mix.direction.y, mix.direction.z);
}

bool OpenAlBackend::IsPlaying(int voice) const {
  ALint state = AL_STOPPED;
  alGetSourcei(device_->sources[voice], AL_SOURCE_STATE, &state);
  // A paused voice still counts, as its clip has not finished.
  return state == AL_PLAYING || state == AL_PAUSED;
}

float OpenAlBackend::Cursor(int voice) const {
  ALfloat seconds = 0.0f;
  alGetSourcef(device_->sources[voice], AL_SEC_OFFSET, &seconds);
  return seconds;
}
