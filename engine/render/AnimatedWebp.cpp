#include "engine/render/AnimatedWebp.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "engine/render/Image.h"

namespace engine {

struct AnimatedWebpWriter::Encoder {
  WebPAnimEncoder* anim = nullptr;
};

AnimatedWebpWriter::AnimatedWebpWriter(int width, int height, AnimatedWebpSettings settings)
    : width_(width), height_(height), quality_(settings.quality), method_(settings.method) {
  WebPAnimEncoderOptions options;
  if (width <= 0 || height <= 0 || !WebPAnimEncoderOptionsInit(&options)) {
    error_ = "the clip encoder cannot start for " + std::to_string(width) + " × " + std::to_string(height);
    return;
  }
  options.kmax = settings.keyframeEvery;
  options.kmin = settings.keyframeEvery / 2;
  options.allow_mixed = 0;
  encoder_ = new Encoder{WebPAnimEncoderNew(width, height, &options)};
  if (!encoder_->anim) error_ = "the clip encoder cannot start (out of memory?)";
}

AnimatedWebpWriter::~AnimatedWebpWriter() {
  if (encoder_ && encoder_->anim) WebPAnimEncoderDelete(encoder_->anim);
  delete encoder_;
}

bool AnimatedWebpWriter::AddFrame(const Image& frame, int timestampMs) {
  if (!encoder_ || !encoder_->anim) return false;
  if (frame.Width() != width_ || frame.Height() != height_) {
    error_ = "a clip frame of " + std::to_string(frame.Width()) + " × " + std::to_string(frame.Height()) +
             " in a clip of " + std::to_string(width_) + " × " + std::to_string(height_);
    return false;
  }
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPPictureInit(&picture)) {
    error_ = "the clip encoder's settings cannot be made";
    return false;
  }
  config.quality = quality_;
  config.method = method_;
  picture.width = width_;
  picture.height = height_;
  picture.use_argb = 1;
  bool ok = WebPPictureImportRGBA(&picture, frame.Bytes().data(), width_ * 4) != 0;
  if (ok) ok = WebPAnimEncoderAdd(encoder_->anim, &picture, timestampMs, &config) != 0;
  if (!ok) {
    const char* why = WebPAnimEncoderGetError(encoder_->anim);
    error_ = std::string("a clip frame could not be encoded: ") + (why && *why ? why : "out of memory?");
  }
  WebPPictureFree(&picture);
  if (ok) ++frames_;
  return ok;
}

bool AnimatedWebpWriter::Finish(int endTimestampMs, std::vector<uint8_t>& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    error_ = why;
    if (error) *error = why;
    return false;
  };
  if (!encoder_ || !encoder_->anim) return fail(error_.empty() ? "the clip encoder did not start" : error_);
  if (frames_ == 0) return fail("the clip has no frames");
  // A null frame marks the end of the last one.
  if (!WebPAnimEncoderAdd(encoder_->anim, nullptr, endTimestampMs, nullptr)) return fail("the clip's end could not be set");
  WebPData data;
  WebPDataInit(&data);
  if (!WebPAnimEncoderAssemble(encoder_->anim, &data)) {
    const char* why = WebPAnimEncoderGetError(encoder_->anim);
    return fail(std::string("the clip could not be assembled: ") + (why ? why : ""));
  }
  out.assign(data.bytes, data.bytes + data.size);
  WebPDataClear(&data);
  return true;
}

std::optional<AnimatedWebpInfo> InspectAnimatedWebp(const std::vector<uint8_t>& bytes) {
  WebPData data{bytes.data(), bytes.size()};
  WebPDemuxer* demux = WebPDemux(&data);
  if (!demux) return std::nullopt;
  AnimatedWebpInfo info;
  info.width = static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_WIDTH));
  info.height = static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_CANVAS_HEIGHT));
  info.frames = static_cast<int>(WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT));
  WebPIterator it;
  if (WebPDemuxGetFrame(demux, 1, &it)) {
    do info.durationMs += it.duration;
    while (WebPDemuxNextFrame(&it));
    WebPDemuxReleaseIterator(&it);
  }
  WebPDemuxDelete(demux);
  return info;
}

}  // namespace engine
