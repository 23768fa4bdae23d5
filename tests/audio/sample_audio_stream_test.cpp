/*
 * Pins down how SampleAudioStream keeps 16-bit samples and what it derives from them. One test
 * carries a known ramp through the counts, the byte form and back, and a cursor that reads and
 * seeks; the other feeds in unusable rates, channel counts and ragged data and checks what they
 * become.
 */
#include "engine/audio/SampleAudioStream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

TEST(SampleAudioStream, SixteenBitMonoAt22050) {
    // The slot machine's click: two notes of 0.045 s.
    std::vector<int16_t> samples(1984);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The ramp climbs by 37 from -32768 and wraps once, at i = 1772, where 65564 % 65536 = 28
        // gives -32740. Sample 0 is 0x8000, whose two bytes differ, so the byte checks below would
        // notice a swapped order.
        samples[i] = static_cast<int16_t>(static_cast<int>(i * 37 % 65536) - 32768);
    }
    const SampleAudioStream stream(samples);
    EXPECT_EQ(stream.channels(), 1);
    EXPECT_EQ(stream.sample_rate(), 22050);
    EXPECT_EQ(SampleAudioStream::BITS_PER_SAMPLE, 16);
    EXPECT_EQ(stream.frame_count(), 1984);
    EXPECT_NEAR(stream.length_seconds(), 1984.0 / 22050.0, 1e-12);
    ASSERT_TRUE(stream.pcm());
    EXPECT_EQ(stream.pcm()->samples, samples);

    // Little-endian bytes, two per sample, both ways.
    const std::vector<uint8_t> bytes = stream.to_le_bytes();
    ASSERT_EQ(bytes.size(), samples.size() * 2);
    EXPECT_EQ(bytes[0], static_cast<uint8_t>(static_cast<uint16_t>(samples[0]) & 0xff));
    EXPECT_EQ(bytes[1], static_cast<uint8_t>(static_cast<uint16_t>(samples[0]) >> 8));
    EXPECT_EQ(SampleAudioStream::from_le_bytes(bytes)->samples(), samples);

    // The cursor gives the samples back in order and can seek.
    auto cursor = stream.open_cursor();
    std::vector<int16_t> read(3000);
    EXPECT_EQ(cursor->read(read.data(), 1000), 1000);
    // Only 984 of the 1984 frames are left after the first 1000, so the cursor reports a short
    // read; at the end it reports 0.
    EXPECT_EQ(cursor->read(read.data() + 1000, 2000), 984);
    EXPECT_EQ(cursor->read(read.data(), 10), 0);
    read.resize(1984);
    EXPECT_EQ(read, samples);
    ASSERT_TRUE(cursor->seek(1980));
    EXPECT_EQ(cursor->read(read.data(), 10), 4);
}

TEST(SampleAudioStream, OddInputsBecomeSafeDefaults) {
    const SampleAudioStream bad_rate(std::vector<int16_t>(10), 0, 1);
    EXPECT_EQ(bad_rate.sample_rate(), 22050);
    EXPECT_EQ(SampleAudioStream(std::vector<int16_t>(10), -5, 7).channels(), 1);
    const SampleAudioStream stereo(std::vector<int16_t>(11), 44100, 2);
    EXPECT_EQ(stereo.channels(), 2);
    // Eleven samples make five whole stereo frames, and the unpaired last one is dropped from
    // samples() too.
    EXPECT_EQ(stereo.frame_count(), 5);
    EXPECT_EQ(stereo.samples().size(), 10u);
    const uint8_t odd[] = {1, 2, 3};
    // The first byte is the low one, so 1 and 2 give 0x0201; the third has no partner and is left
    // out.
    EXPECT_EQ(SampleAudioStream::from_le_bytes(odd)->samples(), std::vector<int16_t>{0x0201});
    const SampleAudioStream empty({});
    EXPECT_EQ(empty.frame_count(), 0);
    EXPECT_EQ(empty.length_seconds(), 0.0);
}
