// The whole window's look while a card is dragged: a grabbing cursor and no text selection.
export const PIPELINE_DRAGGING_CLASS = "nobra-pipeline-dragging";

export function setPipelineDragging(on: boolean): void {
  const style = document.body.style as CSSStyleDeclaration & { webkitUserSelect: string };
  style.cursor = on ? "grabbing" : "";
  style.userSelect = on ? "none" : "";
  style.webkitUserSelect = on ? "none" : "";
  document.body.classList.toggle(PIPELINE_DRAGGING_CLASS, on);
  if (on) window.getSelection()?.removeAllRanges();
}
