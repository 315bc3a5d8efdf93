// The editor's keyboard shortcuts, and where familiar album-design habits live here.
import { Button, ConfirmDialog } from "../../../ui";
import { COMING_FROM_ELSEWHERE, shortcutSheet } from "../lib/shortcut_sheet";

export function KeyboardShortcutsSheet({
  apple,
  onClose,
  onReplayGuide,
}: {
  apple: boolean;
  onClose: () => void;
  /** Closes the sheet and starts the editor's guided tour. */
  onReplayGuide?: () => void;
}) {
  return (
    <ConfirmDialog
      open
      title="Keyboard shortcuts"
      onClose={onClose}
      cancelLabel="Close"
      widthClass="w-full max-w-[720px]"
    >
      <div className="grid max-h-[60vh] grid-cols-2 gap-x-8 gap-y-4 overflow-y-auto text-[12px]">
        {shortcutSheet(apple).map((section) => (
          <section key={section.title} aria-label={section.title}>
            <h3 className="mb-1 font-semibold">{section.title}</h3>
            <dl className="space-y-0.5">
              {section.rows.map((row) => (
                <div key={row.text} className="flex justify-between gap-3">
                  <dt className="text-nobra-gray-300">{row.text}</dt>
                  <dd className="flex shrink-0 gap-0.5">
                    {row.keys.map((key, i) => (
                      <kbd key={i} className="rounded bg-nobra-overlay px-1.5 py-0.5">
                        {key}
                      </kbd>
                    ))}
                  </dd>
                </div>
              ))}
            </dl>
          </section>
        ))}
        <section className="col-span-2">
          <h3 className="mb-1 font-semibold">Coming from other album software</h3>
          <table className="w-full">
            <thead>
              <tr className="text-left text-nobra-gray-400">
                <th className="pr-4 font-medium">You're used to</th>
                <th className="font-medium">In Nobra</th>
              </tr>
            </thead>
            <tbody>
              {COMING_FROM_ELSEWHERE.map(([habit, here]) => (
                <tr key={habit} className="align-top">
                  <td className="py-0.5 pr-4">{habit}</td>
                  <td className="py-0.5 text-nobra-gray-300">{here}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </section>
        {onReplayGuide && (
          <div className="col-span-2">
            <Button size="sm" variant="secondary" onClick={onReplayGuide}>
              Replay the editor guide
            </Button>
          </div>
        )}
      </div>
    </ConfirmDialog>
  );
}
