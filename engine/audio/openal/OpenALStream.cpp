#include "engine/audio/openal/OpenALStream.h"

#include <AL/al.h>

#include <algorithm>

namespace engine {

OpenALStream::OpenALStream(std::unique_ptr<PcmStream> pcm) : pcm_(std::move(pcm)) {
  all_.resize(kPieces);
  alGetError();
  alGenBuffers(kPieces, all_.data());
  ok_ = alGetError() == AL_NO_ERROR && pcm_ && pcm_->frames() > 0;
  if (!ok_) {
    all_.clear();
    return;
  }
  free_ = all_;
  scratch_.resize(static_cast<size_t>(kPieceFrames) * static_cast<size_t>(pcm_->channels()));
}

OpenALStream::~OpenALStream() {
  if (!all_.empty()) alDeleteBuffers(static_cast<ALsizei>(all_.size()), all_.data());
}

bool OpenALStream::Fill(uint32_t buffer, Piece& piece) {
  if (ended_) return false;
  const int64_t total = pcm_->frames();
  const int channels = pcm_->channels();
  piece = {buffer, next_, 0};
  bool emptyRead = false;
  while (piece.frames < kPieceFrames) {
    const int64_t got = pcm_->Read(scratch_.data() + piece.frames * channels, kPieceFrames - piece.frames);
    piece.frames += got;
    next_ += got;
    if (got > 0 && next_ < total) {
      emptyRead = false;
      continue;
    }
    // The end of the stream (or a decoder that stops short of the header's length). A stream
    // that gives nothing even from its start is over too.
    if (!loop_ || (got == 0 && emptyRead) || !pcm_->Seek(0)) {
      ended_ = true;
      break;
    }
    emptyRead = got == 0;
    next_ = 0;
  }
  if (piece.frames == 0) return false;
  alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch_.data(),
               static_cast<ALsizei>(piece.frames * channels * static_cast<int64_t>(sizeof(int16_t))),
               pcm_->sampleRate());
  return alGetError() == AL_NO_ERROR;
}

void OpenALStream::QueueFree(uint32_t source) {
  while (!free_.empty()) {
    Piece piece{};
    if (!Fill(free_.back(), piece)) break;
    free_.pop_back();
    alSourceQueueBuffers(source, 1, &piece.buffer);
    queued_.push_back(piece);
  }
}

bool OpenALStream::Start(uint32_t source, int64_t frame, bool loop) {
  Detach(source);
  if (!ok_ || frame < 0 || frame >= pcm_->frames() || !pcm_->Seek(frame)) return false;
  loop_ = loop;
  ended_ = false;
  next_ = frame;
  alSourcei(source, AL_LOOPING, AL_FALSE);
  QueueFree(source);
  if (queued_.empty()) return false;
  playing_ = true;
  alSourcePlay(source);
  return true;
}

void OpenALStream::Detach(uint32_t source) {
  alSourceStop(source);
  alSourcei(source, AL_BUFFER, 0);  // takes back the whole queue
  for (const Piece& p : queued_) free_.push_back(p.buffer);
  queued_.clear();
  playing_ = false;
}

void OpenALStream::Pump(uint32_t source) {
  if (!playing_) return;
  ALint processed = 0;
  alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
  for (; processed > 0 && !queued_.empty(); --processed) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(source, 1, &buffer);
    free_.push_back(queued_.front().buffer);
    queued_.pop_front();
  }
  QueueFree(source);
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  if (state != AL_STOPPED) return;
  if (queued_.empty()) playing_ = false;  // played out
  else alSourcePlay(source);              // ran dry for a moment: on with what is queued
}

bool OpenALStream::Active(uint32_t source) const {
  if (!playing_) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state != AL_STOPPED || !queued_.empty();
}

int64_t OpenALStream::Position(uint32_t source) const {
  if (!playing_ || queued_.empty()) return 0;
  ALint offset = 0;
  alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
  int64_t left = offset;
  for (const Piece& p : queued_) {
    if (left < p.frames) return (p.first + left) % pcm_->frames();
    left -= p.frames;
  }
  return next_;
}

}  // namespace engine
