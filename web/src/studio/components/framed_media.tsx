// The hero or band picture, framed by its focal point and zoom, with the zoom dock.
import { memo, useState } from "react";
import type { PortfolioItem } from "../../lib";
import { useHeroFocalEditor } from "../hooks/use_hero_focal_editor";
import type { Framing } from "../lib/page_draft";
import { portfolioItemKey } from "../lib/portfolio_items";
import { portfolioItemPreviewUrl } from "../lib/portfolio_media";
import { HeroZoomDock } from "./hero_zoom_dock";
import { STUDIO_PAGE_CLASSES } from "./studio_page_styles";

export interface FramedMediaProps {
  item: PortfolioItem;
  framing: Framing;
  /** Off for a band taken over from the hero. */
  editable: boolean;
  onCommit: (framing: Framing) => void;
  className: string;
  testId: string;
  children?: React.ReactNode;
}

export const FramedMedia = memo(function FramedMedia(props: FramedMediaProps) {
  const { item, framing, editable } = props;
  const editor = useHeroFocalEditor({
    enabled: editable,
    mediaKey: portfolioItemKey(item),
    committed: framing,
    onCommit: props.onCommit,
  });
  return (
    <div
      ref={editor.frameRef}
      className={`${props.className} ${editable ? (editor.dragging ? "cursor-grabbing" : "cursor-grab") : ""}`}
      data-testid={props.testId}
    >
      <HeroMedia
        item={item}
        style={editor.mediaStyle}
        mediaRef={editor.mediaRef}
        onMediaSize={editor.onMediaSize}
      />
      <div className={STUDIO_PAGE_CLASSES.scrim} />
      {editable && <HeroZoomDock zoom={editor.liveZoom} onZoom={editor.setZoom} />}
      {props.children}
    </div>
  );
});

function HeroMedia({
  item,
  style,
  mediaRef,
  onMediaSize,
}: {
  item: PortfolioItem;
  style: React.CSSProperties;
  mediaRef: (element: HTMLElement | null) => void;
  onMediaSize: (width: number, height: number) => void;
}) {
  const [failedVideo, setFailedVideo] = useState<string | null>(null);
  const still = (
    <img
      ref={mediaRef}
      src={portfolioItemPreviewUrl(item, 1600, 85)}
      alt=""
      draggable={false}
      className={STUDIO_PAGE_CLASSES.heroPhoto}
      style={style}
      data-testid="hero-image"
      onLoad={(e) => onMediaSize(e.currentTarget.naturalWidth, e.currentTarget.naturalHeight)}
    />
  );
  if (item.mediaType !== "video") return still;
  const playable = item.streamMp4Ready && item.streamMp4Url ? item.streamMp4Url : null;
  // A video that cannot play shows its poster (or its thumbnail) instead.
  if (playable && failedVideo !== playable) {
    return (
      <video
        ref={mediaRef}
        key={playable}
        src={playable}
        poster={portfolioItemPreviewUrl(item, 1600, 85) || undefined}
        muted
        loop
        autoPlay
        playsInline
        draggable={false}
        style={style}
        onLoadedMetadata={(e) =>
          onMediaSize(e.currentTarget.videoWidth, e.currentTarget.videoHeight)
        }
        onError={() => setFailedVideo(playable)}
      />
    );
  }
  return (
    <>
      {still}
      {!playable && (
        <span className="absolute left-4 top-4 rounded bg-black/60 px-2 py-1 text-[12px] text-white">
          Processing video…
        </span>
      )}
    </>
  );
}
