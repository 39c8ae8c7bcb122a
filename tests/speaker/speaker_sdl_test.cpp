// SDL2 loaded at run time: a full table where the library is installed, nothing (and nothing on
// standard error) where it is missing or is not SDL2.
#include "speaker/speaker_sdl.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using speaker::SdlAudioApi;

TEST(SpeakerSdl, TheInstalledLibraryGivesEveryFunction) {
  const std::optional<SdlAudioApi> api = SdlAudioApi::load();
  ASSERT_TRUE(api.has_value());
  EXPECT_NE(api->init_sub_system, nullptr);
  EXPECT_NE(api->quit_sub_system, nullptr);
  EXPECT_NE(api->open_audio_device, nullptr);
  EXPECT_NE(api->pause_audio_device, nullptr);
  EXPECT_NE(api->close_audio_device, nullptr);
  EXPECT_NE(api->log_set_output_function, nullptr);
  EXPECT_NE(api->tls_cleanup, nullptr);
  // Loaded once: a second call hands out the same functions.
  const std::optional<SdlAudioApi> again = SdlAudioApi::load();
  ASSERT_TRUE(again.has_value());
  EXPECT_EQ(again->open_audio_device, api->open_audio_device);
}

TEST(SpeakerSdl, AMissingLibraryGivesNothingAndSaysNothing) {
  testing::internal::CaptureStderr();
  const std::optional<SdlAudioApi> api = SdlAudioApi::load("libsommen_no_such_library.so.0");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(api.has_value());
}

TEST(SpeakerSdl, ALibraryWithoutTheFunctionsGivesNothing) {
  testing::internal::CaptureStderr();
  const std::optional<SdlAudioApi> api = SdlAudioApi::load("libm.so.6");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(api.has_value());
}

}  // namespace
