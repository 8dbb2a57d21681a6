#pragma once
// Language texts of the journal, the demo player and the movie writer.
#include <cstdint>

constexpr std::uint32_t kJournalTitleText = 9341;          // "Journal"
constexpr std::uint32_t kJournalDeleteDrawingText = 9342;  // "Ok to delete current drawing data?"
constexpr std::uint32_t kJournalCompleteText = 9343;       // "Journal Playback Complete!"
constexpr std::uint32_t kDemoTitleText = 9344;            // "Demo"
constexpr std::uint32_t kDemoFilesText = 9345;            // "Demo Files"
constexpr std::uint32_t kDemoProductsText = 9346;         // "Product Demos"
constexpr std::uint32_t kDemoEditionText = 9347;          // 9347..9349: the editions
constexpr std::uint32_t kDemoFastReplayText = 9350;       // "Fast Replay"
constexpr std::uint32_t kDemoRunText = 9351;              // "Run"
constexpr std::uint32_t kMovieTitleText = 9352;           // "Movie"
constexpr std::uint32_t kMovieCreatedByText = 9353;       // "Created by %s"
constexpr std::uint32_t kMovieNotCreatedText = 9354;
constexpr std::uint32_t kMovieNotFinishedText = 9355;
constexpr std::uint32_t kMovieFrameFailedText = 9356;
constexpr std::uint32_t kCaptureTitleText = 9357;         // "Movie Capture"
constexpr std::uint32_t kCaptureGroupText = 9358;         // "Capture"
constexpr std::uint32_t kCaptureModeText = 9359;          // 9359..9361: drawing window, main window, screen
constexpr std::uint32_t kCaptureRateText = 9362;          // "Frames per second"
