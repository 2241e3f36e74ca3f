#include "render/ScaledArt.h"

#include <wincodec.h>

#include "common/win/ComPtr.h"
#include "common/win/SystemError.h"

// MinGW's wincodec.h lacks the codec's scaled decode; its layout and id are Windows' own.
struct IWICBitmapSourceTransform : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rect, UINT width, UINT height, WICPixelFormatGUID* format,
                                               WICBitmapTransformOptions transform, UINT stride, UINT bufferSize,
                                               BYTE* buffer) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
  virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform, BOOL* supported) = 0;
};
__CRT_UUID_DECL(IWICBitmapSourceTransform, 0x3b16811b, 0x6a43, 0x4ec9, 0xb7, 0x13, 0x3d, 0x5a, 0x0c, 0x13, 0xb9, 0x40)

namespace plk {

namespace {

// Each use on its own thread's apartment: the renderer runs on whichever thread shows.
class ThreadComUse {
 public:
  ThreadComUse() : hr_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~ThreadComUse() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ThreadComUse(const ThreadComUse&) = delete;
  ThreadComUse& operator=(const ThreadComUse&) = delete;

 private:
  HRESULT hr_;
};

// The frame decoded by the codec itself at the size nearest above the one wanted, when it can;
// otherwise the frame as it is.
ComPtr<IWICBitmapSource> CodecScaled(IWICImagingFactory* factory, IWICBitmapFrameDecode* frame, UINT width,
                                     UINT height) {
  ComPtr<IWICBitmapSource> whole = ComPtr<IWICBitmapSource>::Share(frame);
  ComPtr<IWICBitmapSourceTransform> transform;
  if (FAILED(frame->QueryInterface(__uuidof(IWICBitmapSourceTransform), transform.put_void()))) return whole;
  UINT w = width, h = height;
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppPBGRA;
  BOOL plain = FALSE;
  if (FAILED(transform->GetClosestSize(&w, &h)) || w == 0 || h == 0 ||
      FAILED(transform->GetClosestPixelFormat(&format)) ||
      FAILED(transform->DoesSupportTransform(WICBitmapTransformRotate0, &plain)) || !plain)
    return whole;
  ComPtr<IWICBitmap> scaled;
  if (FAILED(factory->CreateBitmap(w, h, format, WICBitmapCacheOnLoad, scaled.put()))) return whole;
  WICRect all{0, 0, static_cast<INT>(w), static_cast<INT>(h)};
  {
    ComPtr<IWICBitmapLock> lock;
    UINT stride = 0, size = 0;
    BYTE* pixels = nullptr;
    if (FAILED(scaled->Lock(&all, WICBitmapLockWrite, lock.put())) || FAILED(lock->GetStride(&stride)) ||
        FAILED(lock->GetDataPointer(&size, &pixels)) ||
        FAILED(transform->CopyPixels(nullptr, w, h, &format, WICBitmapTransformRotate0, stride, size, pixels)))
      return whole;
  }
  return ComPtr<IWICBitmapSource>::Share(scaled.get());
}

}  // namespace

std::unique_ptr<Gdiplus::Bitmap> DecodeArtScaled(const std::wstring& path, int32_t width, int32_t height) {
  if (width < 1 || height < 1) return nullptr;
  const ThreadComUse com;
  ComPtr<IWICImagingFactory> factory;
  HRESULT hr = CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                factory.put_void());
  if (FAILED(hr)) {
    SystemError::HResult(hr).Log(LogLevel::Warning, "osd", "art-codecs-missing", L"CoCreateInstance(WICImagingFactory)");
    return nullptr;
  }
  ComPtr<IWICBitmapDecoder> decoder;
  ComPtr<IWICBitmapFrameDecode> frame;
  if (FAILED(factory->CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                decoder.put())) ||
      FAILED(decoder->GetFrame(0, frame.put())))
    return nullptr;
  const UINT w = static_cast<UINT>(width), h = static_cast<UINT>(height);
  const ComPtr<IWICBitmapSource> source = CodecScaled(factory.get(), frame.get(), w, h);
  ComPtr<IWICBitmapScaler> scaler;
  ComPtr<IWICFormatConverter> converter;
  if (FAILED(factory->CreateBitmapScaler(scaler.put())) ||
      FAILED(scaler->Initialize(source.get(), w, h, WICBitmapInterpolationModeFant)) ||
      FAILED(factory->CreateFormatConverter(converter.put())) ||
      FAILED(converter->Initialize(scaler.get(), GUID_WICPixelFormat32bppPBGRA, WICBitmapDitherTypeNone, nullptr, 0,
                                   WICBitmapPaletteTypeCustom)))
    return nullptr;
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
  if (bitmap->GetLastStatus() != Gdiplus::Ok) return nullptr;
  Gdiplus::Rect area(0, 0, width, height);
  Gdiplus::BitmapData data{};
  if (bitmap->LockBits(&area, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) return nullptr;
  hr = converter->CopyPixels(nullptr, static_cast<UINT>(data.Stride), static_cast<UINT>(data.Stride) * h,
                             static_cast<BYTE*>(data.Scan0));
  bitmap->UnlockBits(&data);
  if (FAILED(hr)) return nullptr;
  return bitmap;
}

}  // namespace plk
