// The monthly report e-mail: on or off, up to five more recipients, and "send now".
import { useEffect, useState, type KeyboardEvent } from "react";
import {
  emailMoneyReport,
  getReportSettings,
  updateReportSettings,
  type ReportSettings,
} from "../../lib";
import { Button, CloseIcon, Switch, TextField, useToast, errorText } from "../../ui";
import { reportMonthLabel } from "../lib/periods";
import { MAX_REPORT_RECIPIENTS, addRecipient, reportSentToast } from "../lib/report";

export function ReportEmailSection({ open }: { open: boolean }) {
  const { showToast } = useToast();
  const [settings, setSettings] = useState<ReportSettings | null>(null);
  const [changing, setChanging] = useState(false);
  const [address, setAddress] = useState("");
  const [sending, setSending] = useState(false);

  useEffect(() => {
    if (!open) return;
    let live = true;
    getReportSettings()
      .then((answer) => live && setSettings(answer))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, [open]);

  /** True when the service kept the change. */
  const change = async (patch: { enabled: boolean } | { recipients: string[] }) => {
    if (!settings) return false;
    const previous = settings;
    setSettings({ ...settings, ...patch });
    setChanging(true);
    try {
      setSettings(await updateReportSettings(patch));
      return true;
    } catch (error) {
      setSettings(previous);
      showToast(errorText(error, "Couldn't save email settings"), "error");
      return false;
    } finally {
      setChanging(false);
    }
  };

  const add = () => {
    if (!settings) return;
    const outcome = addRecipient(address, settings.recipients, settings.owner_email);
    if (outcome.kind === "empty") return;
    if (outcome.kind === "invalid") {
      showToast("That doesn't look like an email address", "error");
      return;
    }
    setAddress("");
    if (outcome.kind !== "add") return;
    const typed = address;
    // A refused save gives the address back to the field, unless something new was typed.
    void change({ recipients: outcome.recipients }).then((kept) => {
      if (!kept) setAddress((now) => (now === "" ? typed : now));
    });
  };
  const onKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== "Enter") return;
    event.preventDefault();
    event.stopPropagation();
    add();
  };

  const sendNow = async () => {
    if (!settings?.last_month) return;
    setSending(true);
    try {
      const answer = await emailMoneyReport(settings.last_month);
      showToast(reportSentToast(reportMonthLabel(answer.period), answer.recipients));
      setSettings((s) => (s ? { ...s, last_sent_period: answer.period } : s));
    } catch (error) {
      showToast(errorText(error, "Couldn't send the report"), "error");
    } finally {
      setSending(false);
    }
  };

  const enabled = settings?.enabled === true;
  return (
    <section
      className="flex flex-col gap-2 border-t border-nobra-border pt-4"
      data-testid="report-email"
    >
      <div className="flex items-start justify-between gap-3">
        <div>
          <p className="text-[12px] font-semibold">Email me last month's report</p>
          <p className="text-[11px] text-nobra-gray-400">
            On the 1st of every month, the PDF and CSVs arrive as attachments
            {settings?.owner_email ? (
              <>
                {" "}
                at <strong>{settings.owner_email}</strong>
              </>
            ) : null}
            .
          </p>
        </div>
        <Switch
          checked={enabled}
          disabled={!settings || changing}
          aria-label="Email me last month's report"
          onChange={(value) => void change({ enabled: value })}
        />
      </div>
      {settings && enabled && (
        <div className="flex flex-col gap-2">
          <p className="text-[12px] font-medium">
            Also send to{" "}
            <span className="text-nobra-gray-400">
              {settings.recipients.length}/{MAX_REPORT_RECIPIENTS}
            </span>
          </p>
          {settings.recipients.length > 0 && (
            <div className="flex flex-wrap gap-1.5">
              {settings.recipients.map((recipient) => (
                <span
                  key={recipient}
                  className="inline-flex items-center gap-1 rounded-full bg-nobra-overlay px-2 py-0.5 text-[12px]"
                >
                  {recipient}
                  <button
                    type="button"
                    aria-label={`Remove ${recipient}`}
                    disabled={changing}
                    onClick={() =>
                      void change({
                        recipients: settings.recipients.filter((r) => r !== recipient),
                      })
                    }
                  >
                    <CloseIcon className="h-3 w-3" />
                  </button>
                </span>
              ))}
            </div>
          )}
          {settings.recipients.length < MAX_REPORT_RECIPIENTS && (
            <div className="flex items-end gap-2">
              <TextField
                className="flex-1"
                type="email"
                aria-label="Recipient e-mail"
                placeholder="accountant@example.com"
                value={address}
                onKeyDown={onKey}
                onChange={(e) => setAddress(e.target.value)}
              />
              <Button
                variant="secondary"
                size="sm"
                disabled={address.trim() === "" || changing}
                onClick={add}
              >
                Add
              </Button>
            </div>
          )}
        </div>
      )}
      {settings && (
        <div className="flex items-center justify-between gap-2">
          <p className="text-[11px] text-nobra-gray-400">
            {settings.last_sent_period
              ? `Last sent: ${reportMonthLabel(settings.last_sent_period)}`
              : "Not sent yet"}
          </p>
          {settings.last_month && (
            <Button variant="secondary" size="sm" loading={sending} onClick={() => void sendNow()}>
              Send {reportMonthLabel(settings.last_month)} now
            </Button>
          )}
        </div>
      )}
    </section>
  );
}
