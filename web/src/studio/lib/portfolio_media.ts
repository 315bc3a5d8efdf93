// One photo or video from the computer onto the studio page's storage: photos through a signed
// address, videos to the video service (resumably from its threshold on).
import {
  createPortfolioVideoDirectUpload,
  getFileSizes,
  presignPortfolioUpload,
  uploadFile,
  uploadVideoSimple,
  uploadVideoTus,
  type PortfolioItem,
  type UploadResult,
} from "../../lib";
import { mediaKindOfFile, mimeTypeForFile, resizedImageUrl, videoThumbnailUrl } from "../../upload";

export const fileNameOfPath = (path: string) => path.split(/[/\\]/).pop() ?? path;

function ensureSent(result: UploadResult, fallback: string): void {
  if (!result.success) throw new Error(result.error || fallback);
}

export async function uploadPortfolioMedia(path: string, fileId: string): Promise<PortfolioItem> {
  const name = fileNameOfPath(path);
  const contentType = mimeTypeForFile(name);
  if (mediaKindOfFile(name) === "video") {
    const [size] = await getFileSizes([path]);
    const upload = await createPortfolioVideoDirectUpload({ name, size, mime_type: contentType });
    const transfer = { url: upload.upload_url, filePath: path, fileId };
    const result =
      size >= upload.tus_threshold_bytes
        ? await uploadVideoTus(transfer)
        : await uploadVideoSimple({ ...transfer, contentType: upload.mime_type });
    ensureSent(result, "Video upload failed");
    return {
      mediaType: "video",
      streamUid: upload.stream_uid,
      streamStatus: "pending_upload",
      sortOrder: 0,
      scene: "",
      caption: "",
    };
  }
  const { storageKey, presignedUrl } = await presignPortfolioUpload(name, contentType);
  ensureSent(
    await uploadFile({ url: presignedUrl, filePath: path, fileId, contentType }),
    "Upload failed",
  );
  return { mediaType: "image", storageKey, sortOrder: 0, scene: "", caption: "" };
}

export const portfolioFileId = (target: "hero" | "band" | "work") =>
  `portfolio-${target}-${Date.now()}`;

export function portfolioItemPreviewUrl(item: PortfolioItem, width: number, quality = 85): string {
  if (item.mediaType === "video") {
    if (item.posterStorageKey) return resizedImageUrl(item.posterStorageKey, width, quality);
    if (item.streamUid) return videoThumbnailUrl(item.streamUid, item.coverStartSeconds ?? 1);
    return "";
  }
  return item.storageKey ? resizedImageUrl(item.storageKey, width, quality) : "";
}
