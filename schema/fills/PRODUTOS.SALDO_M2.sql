-- The stock of a slab material is the area of its slabs in stock, free or reserved (CHAPA.QTDE_M2,
-- in the balance's two decimals). Earlier versions added the slab count at a receipt and took
-- nothing off at a sale, so the balance a database carries from them is brought, once, to what its
-- slabs hold; every slab movement keeps it in step from then on. A product with no slab is left as
-- it is.
SET TERM ^ ;
EXECUTE BLOCK AS
  DECLARE VARIABLE MATERIAL INTEGER;
  DECLARE VARIABLE AREA DOUBLE PRECISION;
BEGIN
  FOR SELECT p.CODIGO,
             ROUND(ROUND((SELECT COALESCE(SUM(s.QTDE_M2), 0) FROM CHAPA s
                           WHERE s.CODPRO = p.CODIGO AND s.STATUS IN ('0', '1')), 6), 2)
        FROM PRODUTOS p
       WHERE EXISTS (SELECT 1 FROM CHAPA c WHERE c.CODPRO = p.CODIGO)
        INTO :MATERIAL, :AREA
  DO BEGIN
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', 'código ' || MATERIAL || ' da tabela PRODUTOS');
    UPDATE PRODUTOS SET SALDO_M2 = :AREA WHERE CODIGO = :MATERIAL AND SALDO_M2 IS DISTINCT FROM :AREA;
  END
  RDB$SET_CONTEXT('USER_TRANSACTION', 'LINHA', NULL);
END^
SET TERM ; ^
