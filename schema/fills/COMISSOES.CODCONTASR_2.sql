-- Replaces COMISSOES.CODCONTASR.sql on a database that has not run it.
--
-- The commission rows of orders an earlier version wrote, in both ledgers (COMISSOES, the sellers',
-- and COMIARQ, the architects'), linked to the receivable whose receipt releases them, where the
-- data tells which one it is. COMISSOES.CODCONTASR.sql did this before under other rules (version
-- 0.1 ran one text of it, 0.2 another), and a shop may hold the links of either; it is never
-- changed, and a database that has not run it runs this fill alone. No row's state is changed:
-- what was released stays released, what was pending stays pending (a row written without a state,
-- the down payment's and the cash sale's seller rows, is pending once linked).
--
-- Which orders: every order whose rows name no receivable yet. Where an earlier text ran, also the
-- orders it linked that nobody worked on since the day it ran (their rows written before that day,
-- no receipt posted on a receivable of theirs, no programmed instalment split off since): their
-- links are made again by this rule. An order worked on since keeps its links as they are.
--
-- The signals, for one order and its date (the rows' DATA, the date of issue its posting gave
-- every receivable):
--   - the receivables the posting certainly wrote, issued on the order's date: a down payment
--     (TIPO '1', or reversed or altered by hand: SEQU 0 with a down payment's form, "Dinheiro",
--     "Cheque" or "Cartão", which nothing else writes), an instalment on terms (the first of the
--     order's receivables with its SEQU), a cash sale (TIPO '3');
--   - its key: the posting drew the keys of its receivables in one go, so the order's receivables
--     whose key lies between the first and the last of those are its own (an instalment altered by
--     hand keeps its key); a receivable of another order, or of none, among its own (these and the
--     ones at either end, below) is one of them taken off it by hand (a hole);
--   - at either end, an instalment altered by hand (SEQU 0, TIPO '0') still carries the order's
--     date of issue and its payment form: the alteration writes neither. A charge entered by hand
--     (a freight) carries its own entry date and no payment form, and came after the order (or
--     before it, entered for no order and given its number later): it is not the order's;
--   - a programmed instalment (TIPO '6', or after a receipt a later receivable of the order with
--     its source's SEQU) is no receivable of the posting either;
--   - the order's counts: its rows in a ledger are as many as the receivables its posting wrote.
-- When the receivables so told, holes included, are as many as the rows, the k-th row (by key)
-- belongs to the k-th of them, and a hole's row stays with the order, named by none. Otherwise a row
-- belongs to the k-th of those due on its day (DATA_VENCIMENTO) when that day has as many of them
-- as rows; else the data cannot tell, and the row waits, named by none: the receipt of a receivable
-- of its order and day releases it by the earlier rule (docs/commissions.md).
--
-- A programmed instalment that took the whole remaining balance of its source (the source settled,
-- its DTPGTO the programmed instalment's due date, nothing received on it since the split) carries
-- the source's rows; one that took part leaves them with the source.
--
-- A row an earlier receipt released belongs to money already received. That receipt released the
-- first pending row of its order and due date, whichever instalment the row was written for: the
-- receipt of a down payment released the row of an instalment due on the same day, its own seller
-- row having no state. So, on a day, a released row paired with an open receivable and a pending
-- row paired with a settled receivable due that day change receivables: released rows go with
-- settled receivables, pending rows with open ones.
--
-- Each row's receivable is found first and kept negative, then made the key. The row being worked
-- on is named in the context variable LINHA, which a failure reports.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE EARLIER_FILL DATE;
  DECLARE VARIABLE ORDER_KEY INTEGER;
  DECLARE VARIABLE REMAKE BOOLEAN;
  DECLARE VARIABLE ISSUED DATE;
  DECLARE VARIABLE FIRST_WRITTEN INTEGER;
  DECLARE VARIABLE LAST_WRITTEN INTEGER;
  DECLARE VARIABLE WRITTEN INTEGER;
  DECLARE VARIABLE FIRST_OWN INTEGER;
  DECLARE VARIABLE LAST_OWN INTEGER;
  DECLARE VARIABLE HOLES INTEGER;
  DECLARE VARIABLE LEDGER CHAR(1);
  DECLARE VARIABLE ROW_KEY INTEGER;
  DECLARE VARIABLE DUE DATE;
  DECLARE VARIABLE IN_ORDER INTEGER;
  DECLARE VARIABLE IN_DAY INTEGER;
  DECLARE VARIABLE ORDER_ROWS INTEGER;
  DECLARE VARIABLE DAY_ROWS INTEGER;
  DECLARE VARIABLE DUE_THAT_DAY INTEGER;
  DECLARE VARIABLE INSTALMENT INTEGER;
  DECLARE VARIABLE CARRIER INTEGER;
  DECLARE VARIABLE CARRIERS INTEGER;
  DECLARE VARIABLE STEPS INTEGER;
  DECLARE VARIABLE OTHER_ROW INTEGER;
  DECLARE VARIABLE OTHER_INSTALMENT INTEGER;
BEGIN
  -- The day the earlier text ran (the column keeps the time of day as well).
  SELECT MIN(DATA) FROM ATUALIZACOES WHERE NOME = 'COMISSOES.CODCONTASR.sql' INTO :EARLIER_FILL;
  EARLIER_FILL = CAST(EXTRACT(YEAR FROM EARLIER_FILL) || '-' || EXTRACT(MONTH FROM EARLIER_FILL) || '-'
                      || EXTRACT(DAY FROM EARLIER_FILL) AS DATE);
  FOR SELECT C_VENDA FROM COMISSOES WHERE TIPO = '2' AND C_VENDA IS NOT NULL
      UNION
      SELECT C_VENDA FROM COMIARQ WHERE TIPO = '2' AND C_VENDA IS NOT NULL
      INTO :ORDER_KEY
  DO BEGIN
    IF (EARLIER_FILL IS NULL) THEN
      REMAKE = NOT EXISTS (SELECT 1 FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND CODCONTASR IS NOT NULL)
           AND NOT EXISTS (SELECT 1 FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND CODCONTASR IS NOT NULL);
    ELSE
      REMAKE = NOT EXISTS (SELECT 1 FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND ENTREGA >= :EARLIER_FILL)
           AND NOT EXISTS (SELECT 1 FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND ENTREGA >= :EARLIER_FILL)
           AND NOT EXISTS (SELECT 1 FROM CONTASR WHERE C_VENDA = :ORDER_KEY
                              AND (DATAD >= :EARLIER_FILL OR TIPO = '6' AND DTLAN >= :EARLIER_FILL));
    IF (REMAKE) THEN BEGIN
      SELECT MIN(DATA) FROM (SELECT DATA FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND TIPO = '2'
                             UNION ALL SELECT DATA FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND TIPO = '2')
        INTO :ISSUED;
      -- The first and the last receivable the order's posting certainly wrote.
      SELECT MIN(r.CODIGO), MAX(r.CODIGO) FROM CONTASR r
       WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6' AND r.DTLAN IS NOT DISTINCT FROM :ISSUED
         AND (COALESCE(r.TIPO, '0') IN ('1', '3')
              OR COALESCE(r.SEQU, 0) >= 1
                 AND NOT EXISTS (SELECT 1 FROM CONTASR y WHERE y.C_VENDA = r.C_VENDA AND y.SEQU = r.SEQU AND y.CODIGO < r.CODIGO)
              OR COALESCE(r.SEQU, 0) = 0 AND r.FPGTO IN ('Dinheiro', 'Cheque', 'Cartão'))
        INTO :FIRST_WRITTEN, :LAST_WRITTEN;
      -- The receivables the posting wrote, as the data tells them, and the holes among them.
      SELECT COUNT(*), MIN(r.CODIGO), MAX(r.CODIGO) FROM CONTASR r
       WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6'
         AND NOT (COALESCE(r.SEQU, 0) >= 1
                  AND EXISTS (SELECT 1 FROM CONTASR y WHERE y.C_VENDA = r.C_VENDA AND y.SEQU = r.SEQU AND y.CODIGO < r.CODIGO))
         AND (r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
              OR r.DTLAN IS NOT DISTINCT FROM :ISSUED AND TRIM(COALESCE(r.FPGTO, '')) <> '')
        INTO :WRITTEN, :FIRST_OWN, :LAST_OWN;
      SELECT COUNT(*) FROM CONTASR h
       WHERE h.CODIGO > :FIRST_OWN AND h.CODIGO < :LAST_OWN AND h.C_VENDA IS DISTINCT FROM :ORDER_KEY
         AND COALESCE(h.TIPO, '0') <> '6'
        INTO :HOLES;

      FOR SELECT 'S', CODIGO, DATA_VENCIMENTO,
                 ROW_NUMBER() OVER (ORDER BY CODIGO),
                 ROW_NUMBER() OVER (PARTITION BY DATA_VENCIMENTO ORDER BY CODIGO),
                 COUNT(*) OVER (),
                 COUNT(*) OVER (PARTITION BY DATA_VENCIMENTO)
            FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND TIPO = '2'
          UNION ALL
          SELECT 'A', CODIGO, DATA_VENCIMENTO,
                 ROW_NUMBER() OVER (ORDER BY CODIGO),
                 ROW_NUMBER() OVER (PARTITION BY DATA_VENCIMENTO ORDER BY CODIGO),
                 COUNT(*) OVER (),
                 COUNT(*) OVER (PARTITION BY DATA_VENCIMENTO)
            FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND TIPO = '2'
          INTO :LEDGER, :ROW_KEY, :DUE, :IN_ORDER, :IN_DAY, :ORDER_ROWS, :DAY_ROWS
      DO BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA',
                        'código ' || ROW_KEY || ' da tabela ' || IIF(LEDGER = 'S', 'COMISSOES', 'COMIARQ'));
        INSTALMENT = NULL;
        IF (ORDER_ROWS = WRITTEN + HOLES) THEN BEGIN
          SELECT K FROM (
              SELECT K, ROW_NUMBER() OVER (ORDER BY K) AS PLACE FROM (
                  SELECT r.CODIGO AS K FROM CONTASR r
                   WHERE r.C_VENDA = :ORDER_KEY AND COALESCE(r.TIPO, '0') <> '6'
                     AND NOT (COALESCE(r.SEQU, 0) >= 1
                              AND EXISTS (SELECT 1 FROM CONTASR y WHERE y.C_VENDA = r.C_VENDA AND y.SEQU = r.SEQU
                                                                    AND y.CODIGO < r.CODIGO))
                     AND (r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
                          OR r.DTLAN IS NOT DISTINCT FROM :ISSUED AND TRIM(COALESCE(r.FPGTO, '')) <> '')
                  UNION ALL
                  SELECT h.CODIGO FROM CONTASR h
                   WHERE h.CODIGO > :FIRST_OWN AND h.CODIGO < :LAST_OWN
                     AND h.C_VENDA IS DISTINCT FROM :ORDER_KEY AND COALESCE(h.TIPO, '0') <> '6'))
           WHERE PLACE = :IN_ORDER
            INTO :INSTALMENT;
          -- A hole: the instalment left the order, its rows stay with the order.
          IF (NOT EXISTS (SELECT 1 FROM CONTASR WHERE CODIGO = :INSTALMENT AND C_VENDA = :ORDER_KEY)) THEN
            INSTALMENT = NULL;
        END ELSE IF (DUE IS NOT NULL) THEN BEGIN
          SELECT COUNT(*) FROM CONTASR r
           WHERE r.C_VENDA = :ORDER_KEY AND r.DTVEN = :DUE AND COALESCE(r.TIPO, '0') <> '6'
             AND NOT (COALESCE(r.SEQU, 0) >= 1
                      AND EXISTS (SELECT 1 FROM CONTASR y WHERE y.C_VENDA = r.C_VENDA AND y.SEQU = r.SEQU AND y.CODIGO < r.CODIGO))
             AND (r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
                  OR r.DTLAN IS NOT DISTINCT FROM :ISSUED AND TRIM(COALESCE(r.FPGTO, '')) <> '')
            INTO :DUE_THAT_DAY;
          IF (DUE_THAT_DAY = DAY_ROWS) THEN
            SELECT K FROM (
                SELECT r.CODIGO AS K, ROW_NUMBER() OVER (ORDER BY r.CODIGO) AS PLACE FROM CONTASR r
                 WHERE r.C_VENDA = :ORDER_KEY AND r.DTVEN = :DUE AND COALESCE(r.TIPO, '0') <> '6'
                   AND NOT (COALESCE(r.SEQU, 0) >= 1
                            AND EXISTS (SELECT 1 FROM CONTASR y WHERE y.C_VENDA = r.C_VENDA AND y.SEQU = r.SEQU
                                                                  AND y.CODIGO < r.CODIGO))
                   AND (r.CODIGO BETWEEN :FIRST_WRITTEN AND :LAST_WRITTEN
                        OR r.DTLAN IS NOT DISTINCT FROM :ISSUED AND TRIM(COALESCE(r.FPGTO, '')) <> ''))
             WHERE PLACE = :IN_DAY
              INTO :INSTALMENT;
        END
        -- A programmed instalment that took its source's whole balance carries the source's rows,
        -- and so on down a chain of them.
        STEPS = 0;
        WHILE (INSTALMENT IS NOT NULL AND STEPS < 100) DO BEGIN
          SELECT MIN(p.CODIGO), COUNT(*) FROM CONTASR s
            JOIN CONTASR p ON p.C_VENDA = s.C_VENDA AND p.CODIGO > s.CODIGO AND p.DTVEN = s.DTPGTO
                          AND COALESCE(p.SEQU, 0) = COALESCE(s.SEQU, 0)
                          AND (COALESCE(p.TIPO, '0') = '6' OR COALESCE(p.SEQU, 0) >= 1)
           WHERE s.CODIGO = :INSTALMENT AND s.HIST_PGTO = '1' AND (s.DATAD IS NULL OR s.DATAD <= p.DTLAN)
            INTO :CARRIER, :CARRIERS;
          IF (CARRIERS <> 1) THEN
            LEAVE;
          INSTALMENT = CARRIER;
          STEPS = STEPS + 1;
        END
        IF (INSTALMENT IS NOT NULL) THEN BEGIN
          IF (LEDGER = 'S') THEN
            UPDATE COMISSOES SET CODCONTASR = -:INSTALMENT WHERE CODIGO = :ROW_KEY;
          ELSE
            UPDATE COMIARQ SET CODCONTASR = -:INSTALMENT WHERE CODIGO = :ROW_KEY;
        END
      END

      -- Released rows with settled receivables, pending rows with open ones, day by day.
      FOR SELECT 'S', x.CODIGO, x.DATA_VENCIMENTO FROM COMISSOES x JOIN CONTASR k ON k.CODIGO = -x.CODCONTASR
           WHERE x.C_VENDA = :ORDER_KEY AND x.TIPO = '2' AND x.CODCONTASR < 0 AND x.HIST_PGTO = '1'
             AND COALESCE(k.HIST_PGTO, '0') <> '1'
          UNION ALL
          SELECT 'A', x.CODIGO, x.DATA_VENCIMENTO FROM COMIARQ x JOIN CONTASR k ON k.CODIGO = -x.CODCONTASR
           WHERE x.C_VENDA = :ORDER_KEY AND x.TIPO = '2' AND x.CODCONTASR < 0 AND x.HIST_PGTO = '1'
             AND COALESCE(k.HIST_PGTO, '0') <> '1'
          ORDER BY 1, 2
          INTO :LEDGER, :ROW_KEY, :DUE
      DO BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA',
                        'código ' || ROW_KEY || ' da tabela ' || IIF(LEDGER = 'S', 'COMISSOES', 'COMIARQ'));
        OTHER_ROW = NULL;
        IF (LEDGER = 'S') THEN BEGIN
          SELECT FIRST 1 y.CODIGO, -y.CODCONTASR FROM COMISSOES y JOIN CONTASR k ON k.CODIGO = -y.CODCONTASR
           WHERE y.C_VENDA = :ORDER_KEY AND y.TIPO = '2' AND y.CODCONTASR < 0
             AND COALESCE(NULLIF(TRIM(y.HIST_PGTO), ''), '0') = '0' AND k.HIST_PGTO = '1' AND k.DTVEN = :DUE
           ORDER BY y.CODIGO
            INTO :OTHER_ROW, :OTHER_INSTALMENT;
          IF (OTHER_ROW IS NOT NULL) THEN BEGIN
            SELECT -CODCONTASR FROM COMISSOES WHERE CODIGO = :ROW_KEY INTO :INSTALMENT;
            UPDATE COMISSOES SET CODCONTASR = -:OTHER_INSTALMENT WHERE CODIGO = :ROW_KEY;
            RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || OTHER_ROW || ' da tabela COMISSOES');
            UPDATE COMISSOES SET CODCONTASR = -:INSTALMENT WHERE CODIGO = :OTHER_ROW;
          END
        END ELSE BEGIN
          SELECT FIRST 1 y.CODIGO, -y.CODCONTASR FROM COMIARQ y JOIN CONTASR k ON k.CODIGO = -y.CODCONTASR
           WHERE y.C_VENDA = :ORDER_KEY AND y.TIPO = '2' AND y.CODCONTASR < 0
             AND COALESCE(NULLIF(TRIM(y.HIST_PGTO), ''), '0') = '0' AND k.HIST_PGTO = '1' AND k.DTVEN = :DUE
           ORDER BY y.CODIGO
            INTO :OTHER_ROW, :OTHER_INSTALMENT;
          IF (OTHER_ROW IS NOT NULL) THEN BEGIN
            SELECT -CODCONTASR FROM COMIARQ WHERE CODIGO = :ROW_KEY INTO :INSTALMENT;
            UPDATE COMIARQ SET CODCONTASR = -:OTHER_INSTALMENT WHERE CODIGO = :ROW_KEY;
            RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || OTHER_ROW || ' da tabela COMIARQ');
            UPDATE COMIARQ SET CODCONTASR = -:INSTALMENT WHERE CODIGO = :OTHER_ROW;
          END
        END
      END

      -- The links an earlier text made that this rule does not make go; the new ones are made keys,
      -- and a row linked is pending when it had no state.
      FOR SELECT 'S', CODIGO FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND CODCONTASR > 0
          UNION ALL
          SELECT 'A', CODIGO FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND CODCONTASR > 0
          INTO :LEDGER, :ROW_KEY
      DO BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA',
                        'código ' || ROW_KEY || ' da tabela ' || IIF(LEDGER = 'S', 'COMISSOES', 'COMIARQ'));
        IF (LEDGER = 'S') THEN
          UPDATE COMISSOES SET CODCONTASR = NULL WHERE CODIGO = :ROW_KEY;
        ELSE
          UPDATE COMIARQ SET CODCONTASR = NULL WHERE CODIGO = :ROW_KEY;
      END
      FOR SELECT 'S', CODIGO FROM COMISSOES WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND CODCONTASR < 0
          UNION ALL
          SELECT 'A', CODIGO FROM COMIARQ WHERE C_VENDA = :ORDER_KEY AND TIPO = '2' AND CODCONTASR < 0
          INTO :LEDGER, :ROW_KEY
      DO BEGIN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA',
                        'código ' || ROW_KEY || ' da tabela ' || IIF(LEDGER = 'S', 'COMISSOES', 'COMIARQ'));
        IF (LEDGER = 'S') THEN
          UPDATE COMISSOES SET CODCONTASR = -CODCONTASR, HIST_PGTO = COALESCE(NULLIF(TRIM(HIST_PGTO), ''), '0')
           WHERE CODIGO = :ROW_KEY;
        ELSE
          UPDATE COMIARQ SET CODCONTASR = -CODCONTASR, HIST_PGTO = COALESCE(NULLIF(TRIM(HIST_PGTO), ''), '0')
           WHERE CODIGO = :ROW_KEY;
      END
    END
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^
SET TERM ; ^
