// The studio's logo and location, shown on its public page.
import { ActionDialog, Spinner, TextField } from "../../ui";

export function LogoLocationDialog(props: {
  open: boolean;
  onClose: () => void;
  location: string;
  onLocationChange: (value: string) => void;
  logoUrl: string | null;
  initials: string;
  uploading: boolean;
  onUpload: () => void;
}) {
  return (
    <ActionDialog
      open={props.open}
      onClose={props.onClose}
      title="Logo & location"
      description="Shown on your public studio page so clients know who you are and where you work."
      primaryLabel="Done"
      onPrimary={props.onClose}
      secondaryLabel="Cancel"
      onSecondary={props.onClose}
      wide
      maxWidthPx={420}
    >
      <div className="flex items-center gap-4 rounded-card border border-nobra-border p-3">
        <div className="flex h-14 w-14 items-center justify-center overflow-hidden rounded-full bg-nobra-hover">
          {props.uploading ? (
            <Spinner />
          ) : props.logoUrl ? (
            <img src={props.logoUrl} alt="Studio logo" className="h-full w-full object-cover" />
          ) : (
            <span className="text-[16px]">{props.initials}</span>
          )}
        </div>
        <div className="flex-1">
          <div className="text-[13px] font-medium">Studio logo</div>
          <div className="text-[12px] text-nobra-fg-muted">
            Header and footer on your studio page. Square JPG or PNG works best.
          </div>
        </div>
        <button
          type="button"
          disabled={props.uploading}
          onClick={props.onUpload}
          className="rounded-button border border-nobra-border px-3 py-1.5 text-[12px]"
        >
          {props.uploading ? "Uploading…" : props.logoUrl ? "Replace logo" : "Upload logo"}
        </button>
      </div>
      <div className="mt-4">
        <TextField
          label="Location"
          placeholder="e.g. Lagos, Nigeria"
          hint="City or region — top corner of your studio page"
          value={props.location}
          onChange={(event) => props.onLocationChange(event.target.value)}
        />
      </div>
    </ActionDialog>
  );
}
