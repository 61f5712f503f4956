/*
 * Holds one sound as a format block, which starts with a WAVEFORMATEX, and a buffer of sample
 * frames, each as long as the format's block alignment. Serialize writes the block raw and then
 * the buffer. Loading also accepts an older layout that opens with "RIFF", a fixed header and the
 * samples, with the format bytes after them. Both loads build the format and samples in locals and
 * take them only after every check has passed.
 */
#include "objects/Wave.h"

#include "objects/WaveFile.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/FileException.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_SERIAL(CWave, CObject, 1)

namespace {

// The earlier layout's header after "RIFF": size, "WAVEfmt ", chunk size, 16 bytes of format,
// "data", data size.
#pragma pack(push, 1)
struct OldHeader {
    DWORD riffSize;
    char waveFmt[8];
    DWORD formatSize;
    WORD formatTag, channels;
    DWORD samplesPerSecond, bytesPerSecond;
    WORD blockAlign, bitsPerSample;
    char data[4];
    DWORD dataSize;
};
#pragma pack(pop)
static_assert(sizeof(OldHeader) == 40);

[[noreturn]] void ThrowInvalid(CArchive& archive)
{
    AfxThrowFileException(CFileException::invalidFile, -1, archive.GetFile()->GetFilePath());
}

// Moves the file itself, not the archive, after RequireFileBytes is asked about the same count.
void SkipFileBytes(CArchive& archive, ULONGLONG bytes)
{
    RequireFileBytes(archive, bytes);
    archive.GetFile()->Seek(LONGLONG(bytes), CFile::current);
}

}  // namespace

WaveFormatBlock MakePcmFormatBlock(WORD channels, DWORD samplesPerSecond, WORD bitsPerSample)
{
    CWave wave;
    wave.SetFormat(channels, samplesPerSecond, bitsPerSample);
    return wave.GetFormatBlock();
}

WAVEFORMATEX ReadFormat(const WaveFormatBlock& block)
{
    WAVEFORMATEX format;
    std::memcpy(&format, block.data(), sizeof format);
    return format;
}

CWave::CWave()
{
    WORD pcm = WAVE_FORMAT_PCM;
    std::memcpy(m_format.data(), &pcm, sizeof pcm);
}

CWave::CWave(const CWave& other) : CObject()
{
    *this = other;
}

CWave& CWave::operator=(const CWave& other)
{
    // Without this check, Allocate would drop the data the copy below reads from.
    if (this == &other)
        return *this;
    m_format = other.m_format;
    // The zero fill covers whatever other's buffer is too short for: with 3 frames of 4 bytes but
    // only 10 bytes held, the last 2 bytes stay zero.
    m_buffer.Allocate(other.GetFrameCount(), other.GetBlockAlign());
    if (m_buffer.GetData()) {
        std::memset(m_buffer.GetData(), 0, m_buffer.GetSize());
        std::memcpy(m_buffer.GetData(), other.GetData(), std::min(m_buffer.GetSize(), other.GetBufferSize()));
    }
    return *this;
}

void CWave::SetFormat(WORD channels, DWORD samplesPerSecond, WORD bitsPerSample)
{
    WAVEFORMATEX format = GetFormat();
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = samplesPerSecond;
    format.wBitsPerSample = bitsPerSample;
    format.nBlockAlign = WORD(channels * bitsPerSample / 8);
    // For 2 channels of 16 bits at 44100, block alignment is 4 and the byte rate is 176400; the
    // product is widened to 64 bits so it cannot wrap before the division.
    format.nAvgBytesPerSec = DWORD(ULONGLONG(channels) * bitsPerSample * samplesPerSecond / 8);
    std::memcpy(m_format.data(), &format, sizeof format);
    // Any held samples are dropped: the buffer restarts empty with frames of the new alignment.
    m_buffer.Allocate(0, format.nBlockAlign);
}

void CWave::SetSamples(BYTE* data, DWORD frameCount, BOOL copy)
{
    if (copy) {
        m_buffer.Attach(nullptr, 0, 0);
        m_buffer.CopyFrom(data, frameCount, GetBlockAlign());
        m_buffer.SetElementSize(GetBlockAlign());
    } else {
        m_buffer.Attach(data, frameCount, GetBlockAlign());
    }
}

void CWave::Serialize(CArchive& archive)
{
    // The flushes on either side keep the archive and the file at the same position, since Store
    // and Load also reach the file directly.
    archive.Flush();
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
    archive.Flush();
}

void CWave::Store(CArchive& archive)
{
    archive.GetFile()->Write(m_format.data(), UINT(m_format.size()));
    m_buffer.Serialize(archive);
}

void CWave::Load(CArchive& archive)
{
    CFile* file = archive.GetFile();
    ULONGLONG start = file->GetPosition();
    char magic[4];
    ReadFileExact(archive, magic, sizeof magic);
    if (std::memcmp(magic, "RIFF", 4) == 0) {
        LoadRiff(archive);
        return;
    }
    // These four bytes are the start of a format block, so the file goes back to where the wave
    // began.
    file->Seek(LONGLONG(start), CFile::begin);
    WaveFormatBlock format;
    ReadFileExact(archive, format.data(), format.size());
    CWaveBuffer samples;
    samples.Serialize(archive);
    // An empty buffer passes whatever its element size is.
    if (samples.GetCount() && samples.GetElementSize() != ReadFormat(format).nBlockAlign)
        ThrowInvalid(archive);
    m_format = format;
    TakeSamples(samples);
}

void CWave::TakeSamples(CWaveBuffer& samples)
{
    DWORD count = samples.GetCount(), size = samples.GetElementSize();
    m_buffer.Attach(samples.Release(), count, size);
}

void CWave::TakeFormatBlock(const WaveFormatBlock& block)
{
    m_format = block;
    // Samples are kept only while their frame size still matches the new alignment.
    if (m_buffer.GetElementSize() != GetBlockAlign())
        m_buffer.Allocate(0, GetBlockAlign());
}

// A block alignment of 0 cannot say how long a frame is, and a format that gives frames of
// another size than the header would not fit the samples, so such records are refused; data
// that ends in part of a frame loses that part.
void CWave::LoadRiff(CArchive& archive)
{
    OldHeader header;
    ReadFileExact(archive, &header, sizeof header);
    if (std::memcmp(header.waveFmt, "WAVEfmt ", 8) != 0 || std::memcmp(header.data, "data", 4) != 0 ||
        header.blockAlign == 0)
        ThrowInvalid(archive);
    // Checked before allocating, so a header claiming more than the file holds fails first; the
    // 64-bit sum cannot wrap for a size near the top of DWORD.
    RequireFileBytes(archive, ULONGLONG(header.dataSize) + OldFormatBytes);
    CWaveBuffer samples;
    // Whole frames only: a dataSize of 10 with blockAlign 4 gives 2 frames, 8 bytes read, and the
    // other 2 are skipped below.
    samples.Allocate(header.dataSize / header.blockAlign, header.blockAlign);
    ReadFileExact(archive, samples.GetData(), samples.GetSize());
    SkipFileBytes(archive, header.dataSize - samples.GetSize());
    // Bytes past OldFormatBytes keep the present block's values.
    WaveFormatBlock format = m_format;
    ReadFileExact(archive, format.data(), OldFormatBytes);
    // A format that begins as this layout does would read back as this layout once stored.
    if (ReadFormat(format).nBlockAlign != header.blockAlign || std::memcmp(format.data(), "RIFF", 4) == 0)
        ThrowInvalid(archive);
    m_format = format;
    TakeSamples(samples);
}
