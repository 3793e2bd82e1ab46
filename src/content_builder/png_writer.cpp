/*
 * Encodes an image as a PNG held in memory. EncodePng tries the five filters on each row, keeps
 * the one with the smallest residue, compresses all the filtered rows as one zlib stream and wraps
 * it in chunks. The filters predict from the original pixels, which a decoder has already restored
 * by the time it needs them.
 */
#include "content_builder/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace nimbrel {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr int kFilterCount = 5;  // none, sub, up, average, Paeth

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  // The highest byte goes first: 258 is written as 0, 0, 1, 2.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts from here.
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

// Ties go to left, then up, then upLeft, and a decoder must choose alike. With 10, 20 and 12 the
// estimate is 18, at distances 8, 2 and 6, so up is returned.
uint8_t Paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left);
  const int toUp = std::abs(estimate - up);
  const int toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<uint8_t>(left);
  if (toUp <= toUpLeft) return static_cast<uint8_t>(up);
  return static_cast<uint8_t>(upLeft);
}

/// Fills `out` with the row filtered by `filter`; `previous` is null for the first row.
void FilterRow(int filter, const uint8_t* row, const uint8_t* previous, size_t length, int pixelBytes,
               uint8_t* out) {
  for (size_t i = 0; i < length; ++i) {
    // The neighbour is the same channel one pixel back, hence pixelBytes and not 1; outside the
    // image it counts as 0.
    const int left = i >= static_cast<size_t>(pixelBytes) ? row[i - pixelBytes] : 0;
    const int up = previous ? previous[i] : 0;
    const int upLeft = previous && i >= static_cast<size_t>(pixelBytes) ? previous[i - pixelBytes] : 0;
    int predicted = 0;
    switch (filter) {
      case 1:
        predicted = left;
        break;
      case 2:
        predicted = up;
        break;
      case 3:
        predicted = (left + up) / 2;
        break;
      case 4:
        predicted = Paeth(left, up, upLeft);
        break;
      default:
        break;
    }
    // The difference wraps modulo 256 and the decoder's sum wraps back: 5 - 250 is stored as 11,
    // and 250 + 11 gives 5 again.
    out[i] = static_cast<uint8_t>(row[i] - predicted);
  }
}

/// The usual heuristic: the filter whose output, read as signed bytes, sums smallest.
long Residue(const uint8_t* filtered, size_t length) {
  long sum = 0;
  // Read as signed, 255 counts as 1, since it stands for a difference of -1.
  for (size_t i = 0; i < length; ++i) sum += std::abs(static_cast<int8_t>(filtered[i]));
  return sum;
}

std::vector<uint8_t> Compress(const std::vector<uint8_t>& raw) {
  // compressBound gives the worst case; compress2 then sets size to the bytes really written, and
  // the buffer is cut to that.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("PNG: zlib failed");
  packed.resize(size);
  return packed;
}

}  // namespace

std::vector<uint8_t> EncodePng(const Image& image) {
  static constexpr uint8_t kColourTypes[] = {0, 0, 0, 2, 6};  // by channel count: grey, RGB, RGBA
  // This check also keeps the index into kColourTypes within 0 to 4 and off its unused entries.
  if (image.Empty() || (image.channels != 1 && image.channels != 3 && image.channels != 4) ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * image.channels)
    throw std::invalid_argument("PNG: an image of 1, 3 or 4 channels with all its pixels");

  const size_t rowBytes = static_cast<size_t>(image.width) * image.channels;
  std::vector<uint8_t> raw;
  // Each row carries one extra byte in front, the number of its filter.
  raw.reserve((rowBytes + 1) * image.height);
  std::vector<uint8_t> candidate(rowBytes);
  std::vector<uint8_t> best(rowBytes);
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* previous = y > 0 ? image.Row(y - 1) : nullptr;
    long bestResidue = -1;
    int bestFilter = 0;
    for (int filter = 0; filter < kFilterCount; ++filter) {
      FilterRow(filter, image.Row(y), previous, rowBytes, image.channels, candidate.data());
      const long residue = Residue(candidate.data(), rowBytes);
      // Negative means nothing has been tried yet. The strict comparison keeps the lower-numbered
      // filter on a tie, so the choice is repeatable.
      if (bestResidue < 0 || residue < bestResidue) {
        bestResidue = residue;
        bestFilter = filter;
        // Swapping saves a copy; the old best row left in candidate is wholly overwritten by the
        // next filter.
        best.swap(candidate);
      }
    }
    raw.push_back(static_cast<uint8_t>(bestFilter));
    raw.insert(raw.end(), best.begin(), best.end());
  }

  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(image.width));
  PutBigEndian(header, static_cast<uint32_t>(image.height));
  header.push_back(8);  // bits per channel
  header.push_back(kColourTypes[image.channels]);
  header.push_back(0);  // deflate
  header.push_back(0);  // adaptive filtering
  header.push_back(0);  // not interlaced

  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", header);
  PutChunk(out, "IDAT", Compress(raw));
  // The closing chunk has no data, so it is just length, type and checksum, 12 bytes.
  PutChunk(out, "IEND", {});
  return out;
}

}  // namespace nimbrel
