#include "foundation/records/gzip.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

namespace nimbrel::GZip {
namespace {

constexpr int kGzipWindowBits = 15 + 16;  // zlib's way of asking for a gzip header and trailer
constexpr int kMemoryLevel = 8;
// The output grows as the member inflates, so a short member that states a large length costs
// only what it really holds.
constexpr size_t kFirstOutputChunk = size_t{64} * 1024;

/// One inflate stream, ended however the decoding leaves.
class Inflater {
 public:
  Inflater() {
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw DecodeError("cannot start inflating");
  }
  ~Inflater() { inflateEnd(&stream); }
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream stream{};
};

}  // namespace

ByteArray Compress(std::span<const uint8_t> bytes) {
  if (bytes.size() > static_cast<size_t>(INT32_MAX)) throw EncodeError("data too large to compress");
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                   Z_DEFAULT_STRATEGY) != Z_OK)
    throw EncodeError("cannot start compressing");
  ByteWriter writer(bytes.size() / 2 + 64);
  writer.I32(static_cast<int32_t>(bytes.size()));
  ByteArray out = writer.Take();
  const size_t header = out.size();
  out.resize(header + deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data() + header;
  stream.avail_out = static_cast<uInt>(out.size() - header);
  const int status = deflate(&stream, Z_FINISH);
  const size_t written = stream.total_out;
  deflateEnd(&stream);
  if (status != Z_STREAM_END) throw EncodeError("compression did not finish");
  out.resize(header + written);
  return out;
}

ByteArray Decompress(ByteReader& reader) {
  const int32_t stated = reader.I32();
  if (stated < 0) throw DecodeError("negative gzip length");
  if (stated > kMaxInflatedSize) throw DecodeError("gzip length above the limit");
  const auto length = static_cast<size_t>(stated);
  const std::span<const uint8_t> input = reader.Rest();

  Inflater inflater;
  z_stream& stream = inflater.stream;
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(std::min<size_t>(input.size(), UINT_MAX));

  ByteArray out(std::min(length, kFirstOutputChunk));
  // Once the stated length is reached, inflating goes on into this one byte: a member that fills it
  // holds more than it stated.
  uint8_t beyond = 0;
  for (;;) {
    const size_t produced = stream.total_out;
    if (produced == out.size() && out.size() < length) out.resize(std::min(length, out.size() * 2));
    if (produced < out.size()) {
      stream.next_out = out.data() + produced;
      stream.avail_out = static_cast<uInt>(out.size() - produced);
    } else {
      stream.next_out = &beyond;
      stream.avail_out = 1;
    }
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (stream.total_out > length) throw DecodeError("gzip data longer than stated");
    if (status == Z_STREAM_END) break;
    if (status == Z_BUF_ERROR) throw DecodeError("gzip data ends early");
    if (status != Z_OK) throw DecodeError("damaged gzip data");
  }
  if (stream.total_out != length) throw DecodeError("gzip data shorter than stated");
  reader.Take(stream.total_in, "gzip data");
  return out;
}

ByteArray Decompress(std::span<const uint8_t> bytes) {
  ByteReader reader(bytes);
  return Decompress(reader);
}

}  // namespace nimbrel::GZip
