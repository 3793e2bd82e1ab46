/*
 * Builds the device description for the server from one reading of the machine and the platform's
 * answer about the advertising identifier. GetUserSystemInfo passes each caller to one
 * process-wide source, whose Request hands out the stored record or asks the service first. Answer
 * then reads the device, has DescribeDevice fill a record, stores it and calls back. The source
 * keeps its data in a shared State that a waiting callback holds only weakly, so an answer may
 * outlive the source.
 */
#include "client/device/user_system_info_source.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "client/host/client_services.h"

namespace nimbrel {
namespace {

/// An error text shorter than this still counts as an answer with an identifier.
constexpr size_t kShortestError = 3;
// Goes out in place of the identifier when the platform reports an error, together with tracking
// set to false.
const char* const kNoAdvertisingId = "non";

// Built on the first call, so it does not depend on the order in which other source files build
// their static objects.
Logger& Log() {
  static Logger log = Logger::Get("UserSystemInfo");
  return log;
}

// One row of the table below; several codes may lead to the same language.
struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

// Searched from the top with a lower-cased code, so a row written with capitals would never match.
// Older and newer codes stand side by side (iw and he, in and id), and sh, sr, hr and bs all give
// SerboCroatian. The array takes its size from the rows, so a new one needs no count changed.
constexpr std::array kLanguageCodes{
    LanguageCode{"af", SystemLanguage::Afrikaans},     LanguageCode{"ar", SystemLanguage::Arabic},
    LanguageCode{"eu", SystemLanguage::Basque},        LanguageCode{"be", SystemLanguage::Belarusian},
    LanguageCode{"bg", SystemLanguage::Bulgarian},     LanguageCode{"ca", SystemLanguage::Catalan},
    LanguageCode{"zh", SystemLanguage::Chinese},       LanguageCode{"cs", SystemLanguage::Czech},
    LanguageCode{"da", SystemLanguage::Danish},        LanguageCode{"nl", SystemLanguage::Dutch},
    LanguageCode{"en", SystemLanguage::English},       LanguageCode{"et", SystemLanguage::Estonian},
    LanguageCode{"fo", SystemLanguage::Faroese},       LanguageCode{"fi", SystemLanguage::Finnish},
    LanguageCode{"fr", SystemLanguage::French},        LanguageCode{"de", SystemLanguage::German},
    LanguageCode{"el", SystemLanguage::Greek},         LanguageCode{"he", SystemLanguage::Hebrew},
    LanguageCode{"iw", SystemLanguage::Hebrew},        LanguageCode{"hu", SystemLanguage::Hungarian},
    LanguageCode{"is", SystemLanguage::Icelandic},     LanguageCode{"id", SystemLanguage::Indonesian},
    LanguageCode{"in", SystemLanguage::Indonesian},    LanguageCode{"it", SystemLanguage::Italian},
    LanguageCode{"ja", SystemLanguage::Japanese},      LanguageCode{"ko", SystemLanguage::Korean},
    LanguageCode{"lv", SystemLanguage::Latvian},       LanguageCode{"lt", SystemLanguage::Lithuanian},
    LanguageCode{"no", SystemLanguage::Norwegian},     LanguageCode{"nb", SystemLanguage::Norwegian},
    LanguageCode{"nn", SystemLanguage::Norwegian},     LanguageCode{"pl", SystemLanguage::Polish},
    LanguageCode{"pt", SystemLanguage::Portuguese},    LanguageCode{"ro", SystemLanguage::Romanian},
    LanguageCode{"ru", SystemLanguage::Russian},       LanguageCode{"sh", SystemLanguage::SerboCroatian},
    LanguageCode{"sr", SystemLanguage::SerboCroatian}, LanguageCode{"hr", SystemLanguage::SerboCroatian},
    LanguageCode{"bs", SystemLanguage::SerboCroatian}, LanguageCode{"sk", SystemLanguage::Slovak},
    LanguageCode{"sl", SystemLanguage::Slovenian},     LanguageCode{"es", SystemLanguage::Spanish},
    LanguageCode{"sv", SystemLanguage::Swedish},       LanguageCode{"th", SystemLanguage::Thai},
    LanguageCode{"tr", SystemLanguage::Turkish},       LanguageCode{"uk", SystemLanguage::Ukrainian},
    LanguageCode{"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// Needs an exact match once the case is removed: "EN" gives English, but "en-US" and an empty text
// match no row and give Unknown.
SystemLanguage LanguageOfCode(std::string_view code) {
  std::string lower;
  // std::tolower is undefined for negative values other than EOF, which a plain char above 127 can
  // be, hence the step through unsigned char.
  for (char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& entry : kLanguageCodes) {
    if (entry.code == lower) return entry.language;
  }
  return SystemLanguage::Unknown;
}

// Divides the diagonal in pixels by the density and drops the fraction. For 1920 x 1080 at 400 dpi
// the squares add up to 4852800, the root is about 2202.9, the quotient about 5.5, and the result
// is 5.
int32_t ScreenSizeInches(int32_t width, int32_t height, float dpi) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // densities.
  if (!(dpi > 0) || !std::isfinite(dpi)) return 0;
  // The sum of squares is taken in 32 bits, as the description has always been computed.
  const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
  // Unsigned arithmetic wraps where signed overflow would be undefined. A sum of 2^31 or more
  // turns negative here: 40000 x 30000 gives 2500000000, which does not fit, so the root below is
  // NaN.
  const auto squares = static_cast<int32_t>(w * w + h * h);
  const float diagonal = std::sqrt(static_cast<float>(squares));
  const float inches = diagonal / dpi;
  // Catches that NaN and a quotient too large for a float; neither can be converted to an integer.
  if (!std::isfinite(inches)) return 0;
  return static_cast<int32_t>(inches);
}

// Copies the facts field by field into a new record. Only the language and the screen size are
// worked out here; the advertising values come from the caller because they are not part of the
// device reading.
std::shared_ptr<UserSystemInfo> DescribeDevice(const DeviceFacts& facts, std::string advertisingId,
                                               bool trackingEnabled) {
  auto info = std::make_shared<UserSystemInfo>();
  info->systemLanguage = LanguageOfCode(facts.language);
  info->deviceName = facts.deviceName;
  info->deviceModel = facts.deviceModel;
  // Kinds arrive as plain numbers and are cast with no lookup, so DeviceFacts has to use the
  // numbering of the record's own enums.
  info->deviceType = static_cast<DeviceType>(facts.deviceType);
  info->screenWidth = facts.screenWidth;
  info->screenHeight = facts.screenHeight;
  info->deviceScreenSizeInches = ScreenSizeInches(facts.screenWidth, facts.screenHeight, facts.screenDpi);
  info->batteryLevel = facts.batteryLevel;
  info->batteryStatus = static_cast<BatteryStatus>(facts.batteryStatus);
  info->operatingSystem = facts.operatingSystem;
  info->operatingSystemFamily = static_cast<OperatingSystemFamily>(facts.operatingSystemFamily);
  info->advertisingId = std::move(advertisingId);
  info->trackingEnabled = trackingEnabled;
  info->processorType = facts.processorType;
  info->processorFrequency = facts.processorFrequency;
  info->processorCount = facts.processorCount;
  info->systemMemorySize = facts.systemMemorySize;
  const GraphicsDescription& g = facts.graphics;
  info->graphicsMemorySize = g.graphicsMemorySize;
  info->graphicsDeviceName = g.graphicsDeviceName;
  info->graphicsDeviceID = g.graphicsDeviceID;
  info->graphicsDeviceVendorID = g.graphicsDeviceVendorID;
  // Stays at 4, no graphics device, when the renderer has filled in nothing.
  info->graphicsDeviceType = static_cast<GraphicsDeviceType>(g.graphicsDeviceType);
  info->graphicsDeviceVersion = g.graphicsDeviceVersion;
  info->graphicsDeviceVendor = g.graphicsDeviceVendor;
  info->graphicsShaderLevel = g.graphicsShaderLevel;
  info->graphicsMultiThreaded = g.graphicsMultiThreaded;
  info->graphicsUVStartsAtTop = g.graphicsUVStartsAtTop;
  info->supportsShadows = g.supportsShadows;
  info->maxCubemapSize = g.maxCubemapSize;
  info->supportsImageEffects = g.supportsImageEffects;
  info->supports3DTextures = g.supports3DTextures;
  info->supports2DArrayTextures = g.supports2DArrayTextures;
  info->supports3DRenderTextures = g.supports3DRenderTextures;
  info->supportsCubemapArrayTextures = g.supportsCubemapArrayTextures;
  info->copyTextureSupport = static_cast<CopyTextureSupport>(g.copyTextureSupport);
  info->supportsComputeShaders = g.supportsComputeShaders;
  info->supportsInstancing = g.supportsInstancing;
  info->supportsSparseTextures = g.supportsSparseTextures;
  info->supportedRenderTargetCount = g.supportedRenderTargetCount;
  info->usesReversedZBuffer = g.usesReversedZBuffer;
  info->npotSupport = static_cast<NPOTSupport>(g.npotSupport);
  info->deviceUniqueIdentifier = facts.deviceUniqueIdentifier;
  info->supportsAccelerometer = facts.supportsAccelerometer;
  info->supportsGyroscope = facts.supportsGyroscope;
  info->supportsLocationService = facts.supportsLocationService;
  info->supportsVibration = facts.supportsVibration;
  info->supportsAudio = facts.supportsAudio;
  info->supportsRenderToCubemap = g.supportsRenderToCubemap;
  info->supportsMotionVectors = g.supportsMotionVectors;
  info->supportsRawShadowDepthSampling = g.supportsRawShadowDepthSampling;
  info->maxTextureSize = g.maxTextureSize;
  return info;
}

// Either argument may be empty: without a service Request answers with a failure at once, and
// without a reader Answer works from default facts.
UserSystemInfoSource::UserSystemInfoSource(std::function<DeviceFacts()> readDevice,
                                           std::shared_ptr<AdvertisingIdService> advertising)
    : state(std::make_shared<State>()) {
  state->readDevice = std::move(readDevice);
  state->advertising = std::move(advertising);
}

void UserSystemInfoSource::Request(Done done) {
  if (state->userSystemInfo) {
    if (done) done(state->userSystemInfo);
    return;
  }
  if (!state->advertising) {
    // A device without the service still answers every request, or the hello would never leave.
    Answer(state, done, {}, false, "There is no advertising identifier service on this device");
    return;
  }
  // A strong pointer here would let a waiting request keep the State, and the service it owns,
  // alive after the source is gone.
  std::weak_ptr<State> weak = state;
  RequestAdvertisingId(
      *state->advertising,
      [weak, done = std::move(done)](const std::string& id, bool tracking, const std::string& error) {
        // When the State no longer exists the answer is dropped and `done` is not called.
        if (const auto alive = weak.lock()) Answer(alive, done, id, tracking, error);
      });
}

// Static, with the State passed in, because the callback that leads here knows no source object.
// The record is stored before `done` runs, so a Request made from inside `done` gets it at once.
void UserSystemInfoSource::Answer(const std::shared_ptr<State>& state, const Done& done,
                                  const std::string& id, bool tracking, const std::string& error) {
  // A two-letter error text still counts as success, a three-letter one as failure. The fixed text
  // for a device without the service is longer, so it takes the failure path.
  const bool failed = error.size() >= kShortestError;
  // The device is read when the answer comes, not when the request was made, so the battery level
  // is that of this moment.
  const DeviceFacts facts = state->readDevice ? state->readDevice() : DeviceFacts{};
  state->userSystemInfo =
      failed ? DescribeDevice(facts, kNoAdvertisingId, false) : DescribeDevice(facts, id, tracking);
  // `done` takes a reference, so it gets this local pointer, which stays valid even if the stored
  // one is replaced while it runs.
  const auto built = state->userSystemInfo;
  if (done) done(built);
  // The caller still receives a full record; the failure shows only in this warning and in the
  // substitute identifier.
  if (failed) Log().w(error);
}

void UserSystemInfoSource::GetUserSystemInfo(Done done) {
  // Made on first use from the services of the process; it outlives every session.
  static UserSystemInfoSource process = [] {
    // Read on the first call only, so ClientServices::Set must come before it; a set put in place
    // later does not reach this source.
    const auto services = ClientServices::Current();
    return UserSystemInfoSource(services->readDevice, services->advertisingId);
  }();
  process.Request(std::move(done));
}

}  // namespace nimbrel
