// The studio's galleries by stage of work, as five joined segments.
import { joinClassNames } from "../../ui";
import type { SelectionGroup } from "../../lib";
import { PIPELINE_STAGES, pipelineCounts, type PipelineStage } from "../lib/home_texts";

const STAGE_TINTS: Record<PipelineStage, string> = {
  new: "bg-nobra-overlay text-nobra-fg",
  pending: "bg-nobra-blue-soft text-nobra-blue",
  ready: "bg-nobra-primary-soft text-nobra-primary",
  edited: "bg-nobra-yellow-soft text-nobra-yellow",
  delivered: "bg-nobra-pink-soft text-nobra-pink",
};

export function GalleryPipeline({ groups }: { groups: readonly SelectionGroup[] }) {
  const counts = pipelineCounts(groups);
  const total = PIPELINE_STAGES.reduce((sum, stage) => sum + counts[stage.status], 0);
  if (total === 0) return null;
  return (
    <section className="flex flex-col gap-3" data-testid="gallery-pipeline">
      <h2 className="text-[15px] font-semibold text-nobra-fg">Gallery pipeline</h2>
      <div className="grid grid-cols-5 gap-px overflow-hidden rounded-card ring-1 ring-nobra-border">
        {PIPELINE_STAGES.map((stage) => (
          <div
            key={stage.status}
            data-stage={stage.status}
            className={joinClassNames("flex flex-col gap-0.5 px-4 py-3", STAGE_TINTS[stage.status])}
          >
            <span className="text-[20px] font-semibold tabular-nums">{counts[stage.status]}</span>
            <span className="text-[12px] opacity-80">{stage.label}</span>
          </div>
        ))}
      </div>
    </section>
  );
}
