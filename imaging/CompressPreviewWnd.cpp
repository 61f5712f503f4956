/*
 * Previews how a picture looks after JPEG compression. RenderPreview encodes the source at the
 * chosen quality into a temporary file, reads the file's size, decodes it back and keeps the
 * decoded picture as the result. OnPaint draws that result fitted to the client area and cropped
 * around its centre by the zoom. SetPicture supplies both the source and the first result, so it
 * comes before any render.
 */
#include "imaging/CompressPreviewWnd.h"

#include "imaging/ImagingHost.h"
#include "piclib/common/PLJPEGDecoder.h"
#include "piclib/common/PLJPEGEncoder.h"
#include "piclib/common/PLTextException.h"
#include "piclib/common/PLWinBmp.h"
#include "platform/gdi/Dc.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinApp.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

BEGIN_MESSAGE_MAP(CCompressPreviewWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// A fresh, exclusively created file for the JPEG; removed by the destructor on every path.
class TempJpeg {
public:
    // mkstemps fills in the X's, keeps the four-character ".jpg" suffix and creates the file
    // exclusively; if that fails the path stays empty, which RenderPreview reports as an error.
    TempJpeg()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tmpXXXXXX.jpg").string();
        int fd = mkstemps(pattern.data(), 4);
        if (fd >= 0) {
            close(fd);
            m_path = pattern;
        }
    }
    ~TempJpeg()
    {
        if (!m_path.empty())
            std::remove(m_path.c_str());
    }
    TempJpeg(const TempJpeg&) = delete;
    TempJpeg& operator=(const TempJpeg&) = delete;
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace

void CCompressPreviewWnd::SetPicture(COXDIB picture)
{
    // Until a render succeeds the window shows the uncompressed picture.
    m_source = picture;
    m_result = picture;
}

void CCompressPreviewWnd::SetZoom(int zoom)
{
    m_zoom = zoom;
    if (GetSafeHwnd())
        Invalidate(TRUE);
}

void CCompressPreviewWnd::CompressInto(const char* path, int& sizeKb)
{
    // The source becomes a device bitmap against the window's DC, is copied into the encoder's
    // bitmap type, and the device bitmap is freed before encoding.
    HDC screen = ::GetDC(GetSafeHwnd());
    CDC dc;
    dc.Attach(screen);
    std::unique_ptr<CBitmap> device(m_source.MakeBitmap(&dc));
    dc.Detach();
    ::ReleaseDC(GetSafeHwnd(), screen);
    if (!device)
        throw PLTextException(1, "The picture could not be prepared for compression.");
    PLWinBmp original;
    original.CreateFromHBitmap(static_cast<HBITMAP>(device->GetSafeHandle()));
    device->DeleteObject();

    PLJPEGEncoder encoder;
    encoder.SetQuality(m_quality);
    encoder.MakeFileFromBmp(path, &original);
    std::error_code error;
    // The size is in whole kilobytes, rounded down: a 1500-byte file reports 1.
    sizeKb = int(std::filesystem::file_size(path, error) / 1024);

    PLWinBmp decoded;
    PLJPEGDecoder decoder;
    // The file is decoded again so the preview shows what compression lost, not the source.
    decoder.MakeBmpFromFile(path, &decoded);
    CBitmap shown;
    CDC memory;
    screen = ::GetDC(nullptr);
    dc.Attach(screen);
    shown.CreateCompatibleBitmap(&dc, decoded.GetWidth(), decoded.GetHeight());
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&shown);
    decoded.Draw(memory.GetSafeHdc(), 0, 0, SRCCOPY);
    memory.SelectObject(old);
    dc.Detach();
    ::ReleaseDC(nullptr, screen);
    COXDIB result;
    // m_result changes only if the decoded bitmap converts; otherwise the previous result stays on
    // screen.
    if (result.BitmapToDIB(static_cast<HBITMAP>(shown.GetSafeHandle())))
        m_result = result;
}

int CCompressPreviewWnd::RenderPreview(int quality)
{
    m_quality = quality;
    GetImagingHost().StepProgress();
    int sizeKb = 0;
    TempJpeg file;
    // A PLTextException from preparing, encoding or decoding becomes a message box. Either way
    // progress ends and the window repaints, and the temporary file is removed when `file` goes
    // out of scope.
    try {
        if (file.path().empty())
            throw PLTextException(2, "No temporary file could be created.");
        CompressInto(file.path().c_str(), sizeKb);
    } catch (PLTextException& e) {
        AfxMessageBox(e.GetText());
    }
    GetImagingHost().EndProgress();
    if (GetSafeHwnd())
        Invalidate(TRUE);
    return sizeKb;
}

CRect CCompressPreviewWnd::FitRect(CSize picture, const CRect& client)
{
    // Keeps the picture's aspect ratio: a wide or square picture fills the client width and is
    // centred vertically, a tall one fills the height. For 400 x 200 in a 300 x 300 client, height
    // = 200 * 300 / 400 = 150 and top = (300 - 150) / 2 = 75, giving (0, 75, 300, 225). The 64-bit
    // products keep large sizes from overflowing; an empty picture gives an empty rectangle.
    if (picture.cx <= 0 || picture.cy <= 0)
        return CRect(client.left, client.top, client.left, client.top);
    if (picture.cy <= picture.cx) {
        int height = int(int64_t(picture.cy) * client.Width() / picture.cx);
        int top = client.top + (client.Height() - height) / 2;
        return CRect(client.left, top, client.right, top + height);
    }
    int width = int(int64_t(picture.cx) * client.Height() / picture.cy);
    int left = client.left + (client.Width() - width) / 2;
    return CRect(left, client.top, left + width, client.bottom);
}

CRect CCompressPreviewWnd::ZoomSource(CSize picture, int zoom)
{
    // Zoom divides the visible area, so each side shrinks by sqrt(zoom): zoom 4 on 400 x 200 shows
    // the centred 200 x 100 part starting at (100, 50).
    if (zoom <= 1)
        return CRect(0, 0, picture.cx, picture.cy);
    const double scale = std::sqrt(double(zoom));
    int width = int(picture.cx / scale);
    int height = int(picture.cy / scale);
    int left = (picture.cx - width) / 2;
    int top = (picture.cy - height) / 2;
    return CRect(left, top, left + width, top + height);
}

void CCompressPreviewWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CSize size = m_result.GetSize();
    m_result.Paint(&dc, FitRect(size, client), ZoomSource(size, m_zoom));
}
