// "Album spacing": the gap between photos as mat sizes or typed, the gap kept at the fold, and
// the studio's usual mat size offered when the album differs from it.
import { useId } from "react";
import { joinClassNames } from "../../../ui";
import { MAT_SIZES } from "../../model";
import { useSpacingUnit } from "../hooks/use_spacing_unit";
import {
  activeMatSize,
  isMatActive,
  matSizeTitle,
  usualMatOffer,
  usualMatSize,
  type StyleSpacing,
} from "../lib/spacing";
import { InchesField } from "./inches_field";
import { InspectorSection } from "./inspector_section";
import { UnitSwitch } from "./unit_switch";

export interface SpacingControlsProps {
  spacingIn: number;
  spineGapIn: number;
  albumHeightIn: number;
  style: StyleSpacing | null;
  setAlbumSpacing: (inches: number) => void;
  setSpineGap: (inches: number) => void;
}

const chip = (active: boolean) =>
  joinClassNames(
    "h-6 rounded-button px-2 text-[11px] font-medium ring-1",
    active
      ? "bg-nobra-primary text-white ring-nobra-primary"
      : "bg-nobra-overlay text-nobra-gray-300 ring-nobra-border hover:text-nobra-fg",
  );

export function SpacingControls(props: SpacingControlsProps) {
  const { spacingIn, spineGapIn, albumHeightIn, style, setAlbumSpacing, setSpineGap } = props;
  const [unit] = useSpacingUnit();
  const foldId = useId();
  const active = activeMatSize(spacingIn);
  const usual = usualMatSize(style, albumHeightIn, spacingIn);
  return (
    <InspectorSection title="Album spacing" data-tour="editor-spacing">
      <UnitSwitch />
      <div className="space-y-1.5">
        <p className="text-[11px] font-medium text-nobra-gray-300">Between photos</p>
        <div className="flex flex-wrap items-center gap-1">
          {MAT_SIZES.map((mat) => {
            const on = isMatActive(mat, spacingIn);
            return (
              <button
                key={mat.id}
                type="button"
                title={matSizeTitle(mat, unit)}
                aria-pressed={on}
                onClick={() => !on && setAlbumSpacing(mat.inches)}
                className={chip(on)}
              >
                {mat.label}
              </button>
            );
          })}
        </div>
        <InchesField
          label="Between photos"
          inches={spacingIn}
          unit={unit}
          commit={setAlbumSpacing}
          outlined={!active}
          testId="album-spacing-field"
        />
        {usual && (
          <button
            type="button"
            onClick={() => setAlbumSpacing(usual.inches)}
            className="block text-left text-[11px] font-medium text-nobra-primary hover:underline"
          >
            {usualMatOffer(usual)}
          </button>
        )}
      </div>
      <div role="group" aria-labelledby={foldId} className="space-y-1.5">
        <p id={foldId} className="text-[11px] font-medium text-nobra-gray-300">
          At the fold
        </p>
        <div className="flex items-center gap-1.5">
          <button
            type="button"
            aria-pressed={spineGapIn === 0}
            onClick={() => setSpineGap(0)}
            className={chip(spineGapIn === 0)}
          >
            None
          </button>
          <InchesField label="At the fold" inches={spineGapIn} unit={unit} commit={setSpineGap} />
        </div>
        <p className="text-[11px] leading-snug text-nobra-gray-500">
          Space kept clear down the middle of every spread, so nothing important sinks into the
          binding. Photos that span both pages aren't split.
        </p>
      </div>
      <p className="text-[11px] leading-snug text-nobra-gray-500">
        Same on every spread. Drag the lines between photos on the canvas to resize neighbours
        together.
      </p>
    </InspectorSection>
  );
}
