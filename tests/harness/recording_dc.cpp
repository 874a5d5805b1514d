/*
 * RecordingDC is a wxDC whose implementation passes each drawing call on to a memory DC over a
 * white bitmap of the given device size, and records the line, bitmap and text calls as DrawCall
 * entries along with the pen, size or font in force at the time. A test draws a page into it, then
 * reads calls(), or filters them through texts(), lines(), bitmaps() or textsEqual(), and can take
 * the drawn pixels with image(). Scale, origin and clipping setters go both to the wxDCImpl base
 * and to the inner DC, so the owner's coordinate conversions and the real drawing agree.
 */
#include "tests/harness/recording_dc.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

// Forwards everything to a memory DC over a white bitmap and records the
// calls a report page makes.
class RecordingImpl : public wxDCImpl {
public:
    // The bitmap is 24 bits deep and sized in device pixels. Setting m_ok is what makes the owning
    // wxDC report IsOk().
    RecordingImpl(wxDC* owner, const wxSize& size) : wxDCImpl(owner), m_bitmap(size.x, size.y, 24)
    {
        m_inner.SelectObject(m_bitmap);
        m_inner.SetBackground(*wxWHITE_BRUSH);
        m_inner.Clear();
        m_ok = true;
    }

    // Calls in the order they were made; only Line, Bitmap and Text calls are recorded, and every
    // other call is drawn but leaves no entry.
    std::vector<DrawCall> m_calls;
    // The x factor of the last SetUserScale, or 1 if it was never called; the y factor is not kept
    // here.
    double m_scale = 1;

    // Deselects the bitmap before converting it and selects it again afterwards. It then puts back
    // the user scale, font and pen held on this object, so drawing after a snapshot goes on as
    // before.
    wxImage snapshot()
    {
        m_inner.SelectObject(wxNullBitmap);
        wxImage image = m_bitmap.ConvertToImage();
        m_inner.SelectObject(m_bitmap);
        m_inner.SetUserScale(m_userScaleX, m_userScaleY);
        m_inner.SetFont(m_font);
        m_inner.SetPen(m_pen);
        return image;
    }

    // The base keeps its own copy for the owner's logical-to-device conversions; m_scale records
    // only x.
    void SetUserScale(double x, double y) override
    {
        wxDCImpl::SetUserScale(x, y);
        m_inner.SetUserScale(x, y);
        m_scale = x;
    }
    void SetLogicalOrigin(wxCoord x, wxCoord y) override
    {
        wxDCImpl::SetLogicalOrigin(x, y);
        m_inner.SetLogicalOrigin(x, y);
    }
    void SetDeviceOrigin(wxCoord x, wxCoord y) override
    {
        wxDCImpl::SetDeviceOrigin(x, y);
        m_inner.SetDeviceOrigin(x, y);
    }

    // Size, depth and PPI come from the inner DC, so a page laid out from them fits the bitmap
    // exactly.
    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* w, int* h) const override { m_inner.GetSize(w, h); }
    void DoGetSizeMM(int* w, int* h) const override { m_inner.GetSizeMM(w, h); }
    int GetDepth() const override { return m_inner.GetDepth(); }
    wxSize GetPPI() const override { return m_inner.GetPPI(); }

    // The font is kept here for the text records in DoDrawText and for the restore in snapshot().
    void SetFont(const wxFont& font) override
    {
        m_font = font;
        m_inner.SetFont(font);
    }
    void SetPen(const wxPen& pen) override
    {
        m_pen = pen;
        m_inner.SetPen(pen);
    }
    // Brush, background, background mode and logical function go into the base's fields, so the
    // owner's getters return them.
    void SetBrush(const wxBrush& brush) override
    {
        m_brush = brush;
        m_inner.SetBrush(brush);
    }
    void SetBackground(const wxBrush& brush) override
    {
        m_backgroundBrush = brush;
        m_inner.SetBackground(brush);
    }
    void SetBackgroundMode(int mode) override
    {
        m_backgroundMode = mode;
        m_inner.SetBackgroundMode(mode);
    }
    void SetTextForeground(const wxColour& c) override
    {
        wxDCImpl::SetTextForeground(c);
        m_inner.SetTextForeground(c);
    }
    void SetTextBackground(const wxColour& c) override
    {
        wxDCImpl::SetTextBackground(c);
        m_inner.SetTextBackground(c);
    }
    void SetPalette(const wxPalette& palette) override { m_inner.SetPalette(palette); }
    void SetLogicalFunction(wxRasterOperationMode f) override
    {
        m_logicalFunction = f;
        m_inner.SetLogicalFunction(f);
    }

    wxCoord GetCharHeight() const override { return m_inner.GetCharHeight(); }
    wxCoord GetCharWidth() const override { return m_inner.GetCharWidth(); }
    // Measures with the inner DC, using its current font unless font is given.
    void DoGetTextExtent(const wxString& s, wxCoord* x, wxCoord* y, wxCoord* descent,
                         wxCoord* externalLeading, const wxFont* font) const override
    {
        m_inner.GetTextExtent(s, x, y, descent, externalLeading, font);
    }

    void Clear() override { m_inner.Clear(); }
    // The base keeps the clipping box for the owner's queries, while the inner DC does the actual
    // clipping.
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        wxDCImpl::DoSetClippingRegion(x, y, w, h);
        m_inner.SetClippingRegion(x, y, w, h);
    }
    // Only the inner DC is told about a device region; the base's clipping box stays as it was.
    void DoSetDeviceClippingRegion(const wxRegion& region) override
    {
        m_inner.SetDeviceClippingRegion(region);
    }
    void DestroyClippingRegion() override
    {
        wxDCImpl::DestroyClippingRegion();
        m_inner.DestroyClippingRegion();
    }

    bool DoFloodFill(wxCoord x, wxCoord y, const wxColour& c, wxFloodFillStyle s) override
    {
        return m_inner.FloodFill(x, y, c, s);
    }
    bool DoGetPixel(wxCoord x, wxCoord y, wxColour* c) const override
    {
        return m_inner.GetPixel(x, y, c);
    }
    void DoDrawPoint(wxCoord x, wxCoord y) override { m_inner.DrawPoint(x, y); }
    // With no valid pen, the record gets an invalid colour and width 0.
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        DrawCall call;
        call.kind = DrawCall::Line;
        call.x = x1;
        call.y = y1;
        call.x2 = x2;
        call.y2 = y2;
        call.pen = m_pen.IsOk() ? m_pen.GetColour() : wxColour();
        call.penWidth = m_pen.IsOk() ? m_pen.GetWidth() : 0;
        m_calls.push_back(call);
        m_inner.DrawLine(x1, y1, x2, y2);
    }
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override
    {
        m_inner.DrawArc(x1, y1, x2, y2, xc, yc);
    }
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double sa, double ea) override
    {
        m_inner.DrawEllipticArc(x, y, w, h, sa, ea);
    }
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        m_inner.DrawRectangle(x, y, w, h);
    }
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double r) override
    {
        m_inner.DrawRoundedRectangle(x, y, w, h, r);
    }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        m_inner.DrawEllipse(x, y, w, h);
    }
    void DoCrossHair(wxCoord x, wxCoord y) override { m_inner.CrossHair(x, y); }
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override { m_inner.DrawIcon(icon, x, y); }
    // Width and height are the bitmap's own pixels, unaffected by the user scale.
    void DoDrawBitmap(const wxBitmap& bmp, wxCoord x, wxCoord y, bool useMask) override
    {
        DrawCall call;
        call.kind = DrawCall::Bitmap;
        call.x = x;
        call.y = y;
        call.width = bmp.GetWidth();
        call.height = bmp.GetHeight();
        call.useMask = useMask;
        m_calls.push_back(call);
        m_inner.DrawBitmap(bmp, x, y, useMask);
    }
    // The extent is measured in the inner DC's current font. Face, points, weight and font are
    // filled in only while a valid font is set, and stay DrawCall's defaults otherwise.
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        DrawCall call;
        call.kind = DrawCall::Text;
        call.text = text;
        call.x = x;
        call.y = y;
        m_inner.GetTextExtent(text, &call.width, &call.height);
        if (m_font.IsOk()) {
            call.face = m_font.GetFaceName();
            call.points = m_font.GetPointSize();
            call.weight = m_font.GetWeight();
            call.font = m_font;
        }
        m_calls.push_back(call);
        m_inner.DrawText(text, x, y);
    }
    // Rotated text is drawn but not recorded, so texts() never contains it.
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        m_inner.DrawRotatedText(text, x, y, angle);
    }
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord w, wxCoord h, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop, bool useMask, wxCoord xsrcMask,
                wxCoord ysrcMask) override
    {
        return m_inner.Blit(xdest, ydest, w, h, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
    }
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override
    {
        m_inner.DrawLines(n, points, xoffset, yoffset);
    }
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fill) override
    {
        m_inner.DrawPolygon(n, points, xoffset, yoffset, fill);
    }

private:
    wxBitmap m_bitmap;
    wxMemoryDC m_inner;
};

// The cast holds only for a DC built by RecordingDC, whose impl is always a RecordingImpl.
RecordingImpl& impl(wxDC& dc)
{
    return *static_cast<RecordingImpl*>(dc.GetImpl());
}

const RecordingImpl& impl(const wxDC& dc)
{
    return *static_cast<const RecordingImpl*>(dc.GetImpl());
}

// Copies the matching calls in their order; the result is empty when none match.
std::vector<DrawCall> ofKind(const std::vector<DrawCall>& calls, DrawCall::Kind kind)
{
    std::vector<DrawCall> out;
    for (const DrawCall& c : calls)
        if (c.kind == kind)
            out.push_back(c);
    return out;
}

} // namespace

// The wxDC takes the new impl as its own.
RecordingDC::RecordingDC(const wxSize& devicePixels) : wxDC(new RecordingImpl(this, devicePixels)) {}

const std::vector<DrawCall>& RecordingDC::calls() const
{
    return impl(*this).m_calls;
}

// Drops the records only; what was drawn stays in the bitmap, so image() still shows it.
void RecordingDC::clear()
{
    impl(*this).m_calls.clear();
}

// Not const, because snapshot() deselects and reselects the bitmap.
wxImage RecordingDC::image()
{
    return impl(*this).snapshot();
}

double RecordingDC::userScaleSet() const
{
    return impl(*this).m_scale;
}

std::vector<DrawCall> RecordingDC::texts() const
{
    return ofKind(calls(), DrawCall::Text);
}

std::vector<DrawCall> RecordingDC::lines() const
{
    return ofKind(calls(), DrawCall::Line);
}

std::vector<DrawCall> RecordingDC::bitmaps() const
{
    return ofKind(calls(), DrawCall::Bitmap);
}

// Whole-string, case-sensitive match: "Total" does not match a drawn "Total:".
std::vector<DrawCall> RecordingDC::textsEqual(const wxString& text) const
{
    std::vector<DrawCall> out;
    for (const DrawCall& c : texts())
        if (c.text == text)
            out.push_back(c);
    return out;
}
